// SPDX-License-Identifier: MIT
#pragma once
// The one state object of the game: everything the windows show and the commands change.
// Procedures of the subsystems are free functions that take it (see Commands.h, CellPress.h ...).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Board.h"
#include "engine/Random.h"
#include "engine/Script.h"
#include "engine/Text.h"
#include "game/AppSetting.h"

namespace tessaron {

inline constexpr const char* kUntitledCaption = translatable("Form1", "Tessaron - (無題)");

// PlayState, named by its designed words: no chain plays; a chain was launched and waits for
// its first tick; its script is being shown. No window shows the word.
enum class PlayPhase { Ready, Go, Wait };
// The mode word of the Mode label; None before any game.
enum class GameMode { None, Random, Mission, Edit };
// The file command in progress ("Open" or "Save"); None before the first one.
enum class DialogKind { None, Open, Save };

// The mode words as the Mode label shows them (and the translators see them), by GameMode.
// The logic compares the values, never these texts.
inline constexpr std::array<const char*, 4> kModeWords = {
    "   ", translatable("Form1", "Random"), translatable("Form1", "Mission"), translatable("Form1", "Edit")};
constexpr const char* modeWord(GameMode m) { return kModeWords[static_cast<size_t>(m)]; }

struct FileRequestRecord {
    DialogKind mode = DialogKind::None;
    std::string path;  // the current file path; empty when the puzzle has no file
    std::array<std::string, 3> patterns{"*.tsm", "*.tsm;*.tsk", "*.*"};
};

// The end of a game, called by the last tick of the chain that ends it (see EndGame).
class GameEnder {
public:
    virtual ~GameEnder() = default;
    virtual void GameEnd() = 0;
};

// What a window needs to hear about; every member is optional.
class GameView {
public:
    virtual ~GameView() = default;
    virtual void cellShown(int /*cell*/) {}
    virtual void textsChanged() {}  // labels, caption, menu states
    virtual void chainStarted() {}  // a script waits for its first tick
};

// The menu entries whose state the logic owns.
struct MenuState {
    bool UndoPrevious = true;  // MnuUndoPrevious
    bool Undo = true;          // MnuUndo
    bool OverSave = true;      // MnuOverSave
    bool SoundOn = false, SoundOff = true;
    std::array<bool, 3> Face{false, true, false};  // checked, by face set 0 (RUK), 1 (PIM), 2 (Poro)
    bool SpeedQuick = false, SpeedNormal = true, SpeedSlow = false;
    bool DialogCommon = false, DialogCustom = true;
};

class Game {
public:
    Game();

    // --- the six records ---
    MissionRecord ShowBoard, WorkBoard, MissionBoard, UndoBoard, ReadBuffer, ReachMarks;

    // --- chain resolution and playback ---
    StepScript script;
    int16_t CurCell = 0;
    PlayPhase PlayState = PlayPhase::Ready;
    int16_t PlayIndex = 0;
    int16_t ChainCount = 0;
    int16_t FaceCell = 0;

    // --- pictures ---
    // Identity of the picture each slot of the picture set holds: the slot itself, except 17
    // and 18, which hold copies of the current face set's pictures (kNoPicture when none).
    std::array<int16_t, kPictureCount> PictureSet{};
    // Identity of the picture each board cell shows.
    std::array<int16_t, kCellCount> CellPicture{};

    // --- what the main window shows ---
    GameMode Mode = GameMode::None;  // the mode word; see modeWord
    bool inPlay() const { return Mode == GameMode::Random || Mode == GameMode::Mission; }
    std::string Caption = "Tessaron";
    std::string ScoreText = "0";
    std::string HighScoreText = "0";
    int32_t CurScore = 0;
    int32_t GameHigh = 0;
    MenuState menus;

    // --- shared records of the other subsystems ---
    AppSettingRecord AppSetting;
    FileRequestRecord FileRequest;
    int16_t BestEntryMode = 0;
    int16_t PaletteTile = 0;
    std::string KeyBuffer;
    bool KeyBufferOverflow = false;  // more keys came than the buffer holds since the last Enter
    // One mark per byte of KeyBuffer: set where a byte key put the byte in, so a "$CMD:" that
    // is part of a handed-off name never counts as a command's start.
    std::string KeyBufferByteKeys;

    // --- seams ---
    GameView* view = nullptr;
    RandomSource& random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> r) { random_ = std::move(r); }

    // --- the end of a game (see EndGame) ---
    // The game in progress sets no record: the solution has clicked in it. Its high score and
    // the puzzle's best stay where they were, and its end goes to noRecordEnd. Every command
    // that starts the scores afresh ends it.
    bool NoRecord = false;
    // Installed once: the records' end (entry window or best ten), and the solution's end of a
    // no-record game. Where none is installed, the puzzle simply restarts.
    GameEnder* recordEnd = nullptr;
    GameEnder* noRecordEnd = nullptr;
    // Closes the editor's palette when it is open (the file commands call it first).
    std::function<void()> closeEditor;
    // Plays the clicks of a game opened from a link, from the board as it is now, with the chain
    // animation and no record, as the solution plays; where none is installed they are not played.
    std::function<void(const std::vector<int>& clicks)> playClicks;

    // --- helpers every subsystem uses ---
    // Cell shows the picture of picture-set slot `code` (a copy keeps the slot's identity).
    void showCell(int cell, int code);
    bool cellShowsPictureOf(int cell, int code) const;
    // The code whose picture the cell shows: 17 or 18 for the current face set's pictures.
    int cellPictureCode(int cell) const;
    void setMode(GameMode mode);
    // CurScore 0 and GameHigh `high`, both shown; a new game sets records again.
    void startScores(int32_t high);

    // --- the rules that keep the boards and the pictures agreeing ---
    // A step of the playback: the cell shows `code` and holds it in ShowBoard and WorkBoard.
    void SetTile(int cell, int16_t code);
    // ShowBoard and WorkBoard take `cells`, and every cell shows its code.
    void layBoard(const BoardCells& cells);
    // The editor's paint: ShowBoard, WorkBoard and MissionBoard hold `code`, the cell shows it.
    void paintCell(int cell, int16_t code);
    // A playback cut off without a new board: ShowBoard and the pictures catch up with
    // WorkBoard, which the chain has already changed.
    void catchUpPictures();
    void setCaption(const std::string& text);
    void setScoreTexts(const std::string& score, const std::string& high);
    void textsChanged();

private:
    std::unique_ptr<RandomSource> random_;
};

}  // namespace tessaron
