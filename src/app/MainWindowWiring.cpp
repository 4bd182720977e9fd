#include "app/MainWindowWiring.h"

#include "app/FileMenu.h"
#include "app/RecordsWiring.h"
#include "forms/Form1.h"

namespace tessaron {

void installMainWindow(Form1& form) {
    installRecords(form.game(), &form, form.MnuBest);
    installFileMenu(form.game(), &form,
                    {form.MnuOpen, form.MnuSave, form.MnuOverSave, form.MnuDialogCommon, form.MnuDialogCustom});
}

}  // namespace tessaron
