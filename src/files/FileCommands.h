// SPDX-License-Identifier: MIT
#pragma once
// The file commands of the game menu (open, save as, overwrite) and the open by text of the
// command line and the hand-off, with the window caption that names the current file.
#include <optional>
#include <string>

#include "game/Game.h"

namespace tessaron {

enum class MessageButtons { Ok, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// What the file commands need from the desktop.
class FileUi {
public:
    virtual ~FileUi() = default;
    // The common dialog, opening in `folder` (the current folder when empty) with `fileName`
    // preset (the current path, or "*.tsm") and the filter of CommonDialogFilter. Gives the
    // chosen path, or nothing when the player cancelled. It never moves the current folder.
    virtual std::optional<std::string> commonDialog(DialogKind kind, const std::string& fileName,
                                                    const std::string& folder) = 0;
    // The program's own chooser, shown modally; it leaves its answer in g.FileRequest.path
    // (the accepted name, or the empty text after a cancel).
    virtual void ownChooser(Game& g) = 0;
    // A message box titled "Tessaron".
    virtual MessageAnswer message(const std::string& text, MessageButtons buttons) = 0;
};

inline constexpr const char* kFileMissingMessage = translatable("Messages", "ﾌｧｲﾙが見つかりません");
inline constexpr const char* kOverwriteQuestion =
    translatable("Messages", "同じ名前のﾌｧｲﾙがあります。上書きしますか？");
inline constexpr const char* kCannotWriteMessage = translatable("Messages", "ﾌｧｲﾙに書き込めません");
inline constexpr const char* kCannotReadMessage = translatable("Messages", "ﾌｧｲﾙを読み込めません");

// The part of the path after its last "/" or "\", searched down to the second character: a
// separator in the first position stays in the title; a path ending in one gives "".
std::string FileTitle(const std::string& path);
// "Tessaron - " and the title of the path.
std::string FileCaption(const std::string& path);
// The file system can tell the length of the named file (folders have none).
bool FileExists(const std::string& path);
// The empty text, or a pattern such as "*.tsm" that the own chooser accepts as typed.
bool UnusableName(const std::string& name);

// The chooser step: sets the mode word of FileRequest and runs the chooser that the Dialog
// setting selects. False when the common dialog was cancelled (the command ends there); the
// chosen name is then the current file path.
bool ChooseFile(Game& g, FileUi& ui, DialogKind kind);

// The game menu's "開く...": closes the editor, chooses, reads and starts the puzzle. True when
// a puzzle was opened.
bool FileOpen(Game& g, FileUi& ui);
// The game menu's "保存...": writes the puzzle's start position and record under a chosen name.
// The menu closes the editor before calling it.
void Save(Game& g, FileUi& ui);
// Writes MissionBoard to the current file. A write that fails says so and leaves the menu
// entry enabled, so the player can try again.
void OverSave(Game& g, FileUi& ui);

// Opens a puzzle named by a text (a path, possibly in double quotes). A text that names no
// readable puzzle changes nothing and creates nothing. PlayState ends Ready whatever
// happens. True when a puzzle was opened.
bool CommandOpen(Game& g, const std::string& text);
// CommandOpen of the command line at start-up. A start whose file is missing or refused ends
// with the menus of a plain start (undo entries and "上書き保存" off), never with the window
// definition's all-enabled entries.
void StartupCommandOpen(Game& g, const std::string& text);

// The options menu's two dialog entries, and their check marks from the setting.
void ChooseDialog(Game& g, int16_t dialog);
void DialogMenusFollowSetting(Game& g);

// The common dialog's filter: description and pattern pairs separated by vertical bars,
// "ｹﾞｰﾑﾌｧｲﾙ (*.tsm)|*.tsm|全てのﾌｧｲﾙ (*.*)|*.*" with the start-up patterns.
std::string CommonDialogFilter(const FileRequestRecord& request);

}  // namespace tessaron
