/*
 * Shows the text of a running script line by line and lets the script go on after the last one.
 * `runMessage` picks the line at `messageLine` and shows it in the way `messageKind` asks; talk
 * and notice lines go through `showTalkLine`, which reads their marks, moves the camera and opens
 * the box. A line that leaves no box open is counted at once by `nextMessageLine`. While a box is
 * open or the camera is still moving, `messageLine` stays put, so the script waits.
 */
#include <algorithm>
#include <array>
#include <charconv>

#include "engine_appl/dialog/Dialog.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/script/GameShare.h"
#include "engine_appl/texts/GameTexts.h"
#include "engine_appl/world/Games.h"

namespace {

// Lines beyond this number are dropped, and the script resumes after the last one kept.
constexpr size_t kMaxLines = 256;
/// The first character of a talk line: with a header of four digits, or without one.
constexpr char kHeaderMark = '@';
constexpr char kPlainMark = '^';
constexpr char kPanMark = '$';
constexpr char kNameMark = ':';
// One digit for the emote, one for the speaker's side and two for the speaker: "@1205" means emote
// 1, side 2, speaker 5.
constexpr size_t kHeaderDigits = 4;
/// A speaker or pan target that stands for the hero.
constexpr int kHeroSpeaker = 88;
constexpr int kHeroTarget = 1;
constexpr int kPortraitClass = 51;
constexpr int kHeroPanStep = 16;
constexpr int kNpcPanStep = 8;
/// What the picture style shows.
constexpr const char* kPictureText = "1$2";

/// The hero's name in the talk, by hero class.
constexpr std::array kHeroNames{str_common[kStrHeroName], "苍岚", "法师"};
constexpr const char* kOtherHeroName = "盗贼";

/// The number that the digits [from, from + count) of a text spell, or -1.
int digits(std::string_view text, size_t from, size_t count) {
    // A field that runs past the end of the text fails as a whole; it is not cut short.
    if (from + count > text.size()) return -1;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + from, text.data() + from + count, value);
    // The entire field must be used up: "07" gives 7, but "1H" gives -1.
    return error == std::errc{} && end == text.data() + from + count ? value : -1;
}

}  // namespace

// Moves on by one line. Of three lines, the call that takes `messageLine` from 2 to 3 ends the
// talk, clears the skip and resumes the script.
void Games::nextMessageLine(GameShare& scriptRun, int lineCount) {
    ++messageLine;
    if (messageLine < lineCount) return;
    talkSkipped = false;
    scriptRun.resume();
}

// Shows the current line of the message, or resumes the script when no line is left. The text is
// split anew at each call, so only `messageLine` carries the progress.
void Games::runMessage(GameShare& scriptRun) {
    talkShown = false;
    const std::string& text = scriptText(scriptRun.scriptId, messageText);
    Strings lines = Vekdisp::splitString(text, '\n');
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
    const int count = static_cast<int>(lines.size());
    const bool needsText = messageKind == kMessageTalk || messageKind == kMessageNotice ||
                           messageKind == kMessageScrollHalf || messageKind == kMessageFloating;
    if ((needsText && text.empty()) || messageLine >= count) {
        // Nothing to show: the run goes on rather than wait for ever.
        talkSkipped = false;
        scriptRun.resume();
        return;
    }
    const std::string& line = lines[static_cast<size_t>(messageLine)];
    Dialog& box = Dialog::getInstance();
    // The box must know the run and the number of lines before it opens, so the info is set first.
    const auto notice = [&](const std::string& shown, int style) {
        box.setDialogInfo(DLG_RUN_NOTICE, {.run = &scriptRun, .ints = {0, count}});
        box.alert(shown, style);
    };
    // Only a talk line can turn this false, while the camera is on its way.
    bool lineDone = true;
    switch (messageKind) {
        case kMessageTalk:
        case kMessageNotice: lineDone = showTalkLine(scriptRun, line, count); break;
        case kMessageScroll: notice(line, DIALOG_STYLE_SCROLL); break;
        case kMessageScrollHalf: notice(line, DIALOG_STYLE_SCROLL_HALF); break;
        // A caption gets the whole text at once, not the current line.
        case kMessageCaption: notice(text, DIALOG_STYLE_CAPTION); break;
        case kMessagePicture: notice(kPictureText, DIALOG_STYLE_AUTO); break;
        case kMessageFloating: addWord2(line); break;
        default: break;
    }
    // An open box counts the line when it is answered.
    if (!Dialog::isOpen() && lineDone) nextMessageLine(scriptRun, count);
}

// Decodes one line and shows it. False means that the camera has not arrived; the caller then
// leaves the line uncounted, and the next call reads it again from the start and pans further.
bool Games::showTalkLine(GameShare& scriptRun, std::string_view line, int lineCount) {
    // A line without a mark shows nothing and is passed over.
    if (line.empty() || (line.front() != kHeaderMark && line.front() != kPlainMark)) return true;
    // Once skipped, the remaining talk lines pass without a box until the end of the message
    // clears the flag.
    if (messageKind == kMessageTalk && talkSkipped) return true;
    Dialog& box = Dialog::getInstance();
    std::string_view rest = line.substr(1);
    int emote = 0;
    int speaker = 0;
    FrameList portrait;
    if (line.front() == kHeaderMark) {
        // A missing or unreadable digit counts as 0, which means no emote.
        emote = std::max(digits(rest, 0, 1), 0);
        box.speakerSide = static_cast<int8_t>(std::max(digits(rest, 1, 1), 0));
        speaker = std::max(digits(rest, 2, 2), 0);
        rest.remove_prefix(std::min(kHeaderDigits, rest.size()));
        const int figure = findTemplate(kPortraitClass);
        if (speaker >= 1 && figure >= 0 && disp) {
            // Speakers count from 1 and animations from 0, so speaker 5 uses animation 4. The
            // hero's portrait follows his class.
            portrait = disp->animation(figure, speaker == kHeroSpeaker ? heroClass : speaker - 1);
        }
    }
    bool panDone = true;  // A line that pans nowhere has arrived.
    if (!rest.empty() && rest.front() == kPanMark) {
        rest.remove_prefix(1);
        // Two digits are tried first and taken if they make 10 or more; otherwise one is read.
        // "$12" is target 12, while "$1Hi" fails as a pair and gives target 1 with the text "Hi".
        int target = digits(rest, 0, 2);
        if (target >= 10) {
            rest.remove_prefix(2);
        } else {
            target = std::max(digits(rest, 0, 1), 0);
            if (!rest.empty()) rest.remove_prefix(1);
        }
        XObj* focus = nullptr;
        int step = kNpcPanStep;
        if (target == kHeroTarget || target == kHeroSpeaker) {
            focus = player.get();
            step = kHeroPanStep;
        } else {
            for (const auto& npc : npcs) {
                if (npc->nByteData[bd_kind] == target) {
                    focus = npc.get();
                    break;
                }
            }
        }
        // With no NPC of that kind the camera stays, and the line is shown as if the pan were
        // over.
        if (focus) {
            panDone = share->runMoveScreen({centerX, centerY}, focus->position(), step);
            if (emote >= 1) focus->emoteId = static_cast<int8_t>(emote);
        }
    }
    std::string shown(rest);
    // Text before the first colon is the name: "Guard:Halt" shows "Halt" under "Guard". For the
    // hero, the name of his class replaces the written one.
    if (const size_t colon = shown.find(kNameMark); colon != std::string::npos) {
        box.speakerName = shown.substr(0, colon);
        if (speaker == kHeroSpeaker) {
            box.speakerName = heroClass >= 0 && heroClass < static_cast<int>(kHeroNames.size())
                                  ? kHeroNames[static_cast<size_t>(heroClass)]
                                  : kOtherHeroName;
        }
        shown.erase(0, colon + 1);
    }
    talkShown = true;
    // A talk waits until the camera has reached its speaker.
    if (messageKind == kMessageTalk && !panDone) return false;
    // A notice can get here with its pan unfinished, so the first number tells the box whether the
    // camera has arrived.
    box.setDialogInfo(DLG_RUN_NOTICE, {.run = &scriptRun, .ints = {panDone ? 1 : 0, lineCount}});
    box.alert(shown, messageKind, portrait);
    return true;
}
