// SPDX-License-Identifier: MIT
#include "platform/DesktopTools.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tessaron {

void DesktopTools::run(const std::string& program, const std::vector<std::string>& args) {
    const QString exe = QStandardPaths::findExecutable(QString::fromStdString(program));
    if (exe.isEmpty()) return;
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    QProcess p;
    p.setProgram(exe);
    p.setArguments(list);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.startDetached();
}

}  // namespace tessaron
