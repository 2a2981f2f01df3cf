// The quest journal and the quest offer: the list, its pages, the detail pane and the keys.
#include "engine_appl/screens/UI_Task.h"

#include <algorithm>

#include "engine_appl/display/Sounds.h"
#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_appl/world/WorldRecords.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"
#include "platform/system/Log.h"

namespace {

using G = Ovin::Graphics;

// The screen's own frame: the backdrop, the tab row and the inner panel.
constexpr int kBackgroundFirst = 0;
constexpr int kTabsFirst = 8;
constexpr int kTabsLast = 15;
constexpr int kInnerFirst = 16;
constexpr int kInnerEnd = 24;
// Serves as both ends of the skipped range in drawBackgroundFrame. The parts drawn here stop
// before 24, so a range at 100 leaves none of them out.
constexpr int kNoSkip = 100;

// Frame 25 of the menu set: the list rows, the detail pane and the page controls.
constexpr int kPaneFrame = 25;
enum PanePart : int {
    kFirstRowPart = 0,
    kFirstDetailPart = 5,
    kTextOrigin = 8,
    kPreviousPagePart = 9,
    kNextPagePart = 10,
    kPageLabelPart = 11,
};
// Leads from the position of part 8 to the top left corner of the text. Each line of text then
// sits kLineStep below the one before it.
constexpr Point kTextFromOrigin{-80, -60};
constexpr int kLineStep = 40;

// Touch areas about their parts.
constexpr int kRowWidth = 344;
constexpr int kRowHeight = 52;
constexpr int kPageArrowWidth = 90;
constexpr int kPageArrowHeight = 56;

// The parts of a quest's text, one a line.
enum QuestTextPart : int { kTitle, kDetailHead, kDescription, kGoalHead, kGoal, kQuestTextParts };

// The selected row fades down and back for as long as it is shown.
constexpr float kFadeSeconds = 1.0f;
constexpr uint8_t kFadedOpacity = 100;

constexpr int kQuestHeadColour = 0x00FF24;
constexpr int kGoalHeadColour = 0xFDFF31;
constexpr int kPageLabelColour = 0xF1E4C8;
/// A page arrow that leads nowhere.
constexpr int kSpentArrowTint = 0x505050;

constexpr const char* kLayerLog = "nUILayer == 0 ";

// Quests in other states stay out of the journal, so a quest on offer appears there once
// acceptOffer has marked it as taken.
bool isListed(const TaskRecord& task) {
    return task.state == kTaskTaken || task.state == kTaskDone;
}

/// The five parts of a quest's text; those it lacks are empty.
Strings questText(int quest) {
    Strings parts = Vekdisp::splitString(disp->getString(UI_Task::kFirstQuestText + quest), '\n');
    // Resizing pads a short text with empty strings and drops anything after the fifth part, so
    // callers can index with any QuestTextPart without a check.
    parts.resize(kQuestTextParts);
    return parts;
}

Strings wrapped(const std::string& text) {
    Strings lines = text.empty() ? Strings{} : Vekdisp::splitString(text, UI_Task::kWrapWidth, {});
    // Text beyond kMostLines is cut off without a mark. An empty text has given no lines at all by
    // now, so the goal heading moves up directly beneath the description heading.
    if (lines.size() > UI_Task::kMostLines) lines.resize(UI_Task::kMostLines);
    return lines;
}

// The container is looked up by tag on each call and may be null, so callers test the result
// before drawing into it.
platform::Node* pane(int tag) {
    return Ovin::container(TAG_UI, tag);
}

}  // namespace

UI_Task::UI_Task(Games* games) : GameUI(games) {
    memory.nUIStatus = static_cast<int8_t>(kNoTask);
    init();
}

UI_Task::~UI_Task() {
    platform::log("~~UI_Task()");
    // The text nodes live in containers found by tag and not in this object, so they would stay on
    // show after it is gone if they were not emptied here.
    clearQuestDetail();
}

// ---- The list ----

void UI_Task::init() {
    // The mode is fixed here for the life of the screen: offerMode compares this copy, not
    // game->offerTaskId, so clearing the offer later does not turn an open offer into a journal.
    memory.nUIStatus = static_cast<int8_t>(game->offerTaskId);
    if (offerMode()) {
        // Nothing is listed; the offered quest is shown.
        getCurrentQuestInfo();
        return;
    }
    listQuests();
    // With nothing listed the text fields keep their empty defaults. Both change flags start out
    // true, so the panes still get their first drawing.
    if (nQuestNum == 0) return;
    nSelectRow = 0;
    getCurrentQuestInfo();
}

// Rebuilds both lists in step and in order of quest id, so that one row number indexes the title
// as well as the id. It leaves nSelectRow alone; a caller whose list may have shrunk has to bring
// it back into range.
void UI_Task::listQuests() {
    questTitles.clear();
    questIds.clear();
    for (int quest = 0; quest < kTaskCount; ++quest) {
        if (!isListed(game->tasks[static_cast<size_t>(quest)])) continue;
        questTitles.push_back(questText(quest)[kTitle]);
        questIds.push_back(static_cast<int8_t>(quest));
    }
    nQuestNum = static_cast<int>(questIds.size());
}

int UI_Task::getQuestNum() {
    // The rows and their count always agree.
    if (offerMode()) return nQuestNum;
    listQuests();
    // The list may have become shorter since the row was chosen. With row 6 selected and five
    // quests left, the clamp gives row 4, which also brings page() from 1 back to 0. An empty list
    // gives row 0, which shownQuest reports as -1.
    nSelectRow = std::clamp(nSelectRow, 0, std::max(nQuestNum - 1, 0));
    getCurrentQuestInfo();
    return nQuestNum;
}

int UI_Task::shownQuest() const {
    if (offerMode()) {
        // The status byte is signed, so an id above 127 is stored as a negative number. Going
        // through uint8_t restores it: 200 is kept as -56 and read back as 200. Ids outside the
        // task table become -1.
        const int offered = static_cast<uint8_t>(memory.nUIStatus);
        return offered < kTaskCount ? offered : -1;
    }
    if (nSelectRow < 0 || nSelectRow >= static_cast<int>(questIds.size())) return -1;
    return questIds[static_cast<size_t>(nSelectRow)];
}

void UI_Task::getCurrentQuestInfo() {
    // Wrapped at the size that the pane draws in.
    const Ovin::TextSizeScope size(*Ovin::Graphics::getInstanceGraphics(), kTextSize);
    const int quest = shownQuest();
    // Without a quest this gives five empty strings, so the indexing below still holds and the
    // pane is drawn blank.
    const Strings parts = quest >= 0 ? questText(quest) : Strings(kQuestTextParts);
    strQuestHead = parts[kDetailHead];
    strQuestInfo = wrapped(parts[kDescription]);
    nQuestInfoLines = static_cast<int>(strQuestInfo.size());
    strGoalHead = parts[kGoalHead];
    strGoalInfo = wrapped(parts[kGoal]);
    nGoalInfoLines = static_cast<int>(strGoalInfo.size());
    // Both panes are marked, because a new selection moves the highlight in the list as well as
    // changing the text.
    isListChanged = true;
    isDetailChanged = true;
}

void UI_Task::select(int row) {
    // Choosing the row that is already selected does nothing, which spares a redraw and leaves its
    // fade running undisturbed.
    if (row < 0 || row >= nQuestNum || row == nSelectRow) return;
    nSelectRow = row;
    getCurrentQuestInfo();
}

// The page is not stored but follows from the selected row, so turning means selecting the first
// row of the target page. With 12 quests there are (12 + 4) / 5 = 3 pages; from row 3 a step of 1
// leads to page 1 and selects row 5. A step past either end is ignored without a sound.
void UI_Task::turnPage(int step) {
    const int to = page() + step;
    if (to < 0 || to >= pageCount()) return;
    disp->playEffect(sfx::kClick);
    select(to * kRowsPerPage);
}

// The change flags are not set here, so a later draw would leave the panes blank. That suits the
// callers, which are all about to give up the screen.
void UI_Task::clearQuestDetail() {
    Ovin::emptyContainer(TAG_UI, TAG_UI_QUEST_BACK);
    Ovin::emptyContainer(TAG_UI, TAG_UI_QUEST_FRONT);
}

// An offered id outside the task table changes no task, yet the offer is still withdrawn and the
// screen closed. Resetting offerTaskId makes the next quest screen open as the journal.
void UI_Task::acceptOffer() {
    const int quest = shownQuest();
    if (quest >= 0) game->tasks[static_cast<size_t>(quest)].state = kTaskTaken;
    game->offerTaskId = kNoTask;
    memory.nUILayer = 0;
    leave();
}

void UI_Task::leave() {
    clearQuestDetail();
    ExitGameUI();
}

// Layer 0 is the tab row, where left and right change menus; layer 1 is the content, where the
// keys move the selection or confirm an offer.
void UI_Task::enterInnerLayer(bool logged) {
    if (logged) platform::log("%s", kLayerLog);
    nCategory = 0;
    memory.nUILayer = 1;
}

// ---- Input ----

void UI_Task::doKey(int key, int pointer) {
    // The pet's tutorial leaves this screen to the keys.
    if (game->player && game->player->petGuide) {
        // This path bypasses GameUI::doKey and does not look at the pointer, so the closed state
        // and the empty key have to be tested here.
        if (disp && !closed() && key != KEY_NONE) onKey(key);
        return;
    }
    GameUI::doKey(key, pointer);
}

void UI_Task::setTouchAreaOfButtons() {
    MenuTab(menuLayout(SCREEN_TASK), kTabsFirst, SCREEN_TASK).addAreas();
    const Layout panes = menuLayout(kPaneFrame);
    // All five rows get an area even when the page is not full; onPress turns away those without a
    // quest.
    for (int row = 0; row < kRowsPerPage; ++row)
        addTouchArea(kFirstRow + row, panes.around(kFirstRowPart + row, kRowWidth, kRowHeight));
    addReturnArea();
    if (!offerMode() && pageCount() > 1) {
        addTouchArea(kPreviousPage, panes.around(kPreviousPagePart, kPageArrowWidth, kPageArrowHeight));
        addTouchArea(kNextPage, panes.around(kNextPagePart, kPageArrowWidth, kPageArrowHeight));
    }
}

void UI_Task::onPress(int id) {
    if (offerMode()) return;
    // A row is chosen as the finger comes down.
    if (id >= kFirstRow && id < kFirstRow + kRowsPerPage) {
        // Row areas are numbered within the page. On page 1, touch id 12 means row 5 + 12 - 10 =
        // 7, which exists from eight quests on.
        const int row = page() * kRowsPerPage + id - kFirstRow;
        if (row >= nQuestNum) return;
        disp->playEffect(sfx::kClick);
        select(row);
    } else if (id == kPreviousPage || id == kNextPage) {
        turnPage(id == kNextPage ? 1 : -1);
    }
}

void UI_Task::onRelease(int id) {
    if (offerMode()) {
        // While a quest is on offer the return button takes it, and other touches, tabs included,
        // have no effect.
        if (id == KEY_UI_RETURN) acceptOffer();
        return;
    }
    if (id == KEY_UI_RETURN) {
        if (memory.nUILayer == 0) enterInnerLayer(true);
        leave();
    } else if (MenuTab::isTab(id) && !refusesTab(id)) {
        // Switching menus does not pass through leave(), so the text containers need emptying here
        // first.
        clearQuestDetail();
        switchToUI(MenuTab::tabOf(id));
    }
}

void UI_Task::onKey(int key) {
    const bool inner = memory.nUILayer != 0;
    switch (key) {
        case KEY_SOFT_RIGHT:
            // The right soft key takes the offer when a script is what the game returns to.
            // Otherwise it closes the screen and changes neither the task nor offerTaskId here.
            if (disp->returnGameStatus == GAME_STATUS_SCRIPT && offerMode()) {
                acceptOffer();
            } else {
                leave();
            }
            return;
        case KEY_SOFT_LEFT:
        case KEY_FIRE:
        case KEY_ATTACK:
            // The first confirm moves from the tab row into the content, so accepting an offer by
            // key takes a second press.
            if (!inner) {
                enterInnerLayer(true);
            } else if (offerMode()) {
                acceptOffer();
                // The screen has been closed by now, so the clearing of input after the switch is
                // skipped.
                return;
            }
            break;
        case KEY_UP:
        case KEY_DOWN:
        case KEY_JOY_UP:
        case KEY_JOY_DOWN:
            if (!inner) {
                if (key == KEY_DOWN || key == KEY_JOY_DOWN) enterInnerLayer(false);
            } else if (!offerMode()) {
                // The cursor helper works on the whole list and not on the page. Moving down from
                // row 4 to row 5 therefore turns the page too, since page() follows the row.
                select(Vekdisp::runLRUD(nSelectRow, nQuestNum, key, kCursorVertical));
            }
            break;
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_JOY_LEFT:
        case KEY_JOY_RIGHT:
            if (!inner) {
                InterfaceSwitch(key, memory.nDrawClass);
                return;
            }
            if (!offerMode()) turnPage(key == KEY_RIGHT || key == KEY_JOY_RIGHT ? 1 : -1);
            break;
        default: return;
    }
    // Reached by the keys that were used up within the screen, so that the same press is not
    // handled again. The branches that leave or switch menus return earlier.
    disp->clearKey();
    disp->clearPointer();
}

// ---- Drawing ----

void UI_Task::drawUI(Ovin::Graphics& gfx) {
    // Parts 0 to 7 lie beneath the tab row, MenuTab draws the tabs with the held one marked, and
    // parts 16 to 23 then go over them as the inner panel.
    drawBackgroundFrame(gfx, kBackgroundFirst, kTabsFirst, kTabsLast, kTabsFirst);
    MenuTab(menuLayout(SCREEN_TASK), kTabsFirst, SCREEN_TASK).draw(gfx, heldId());
    drawBackgroundFrame(gfx, kInnerFirst, kNoSkip, kNoSkip, kInnerEnd);
    drawQuestList(gfx);
    drawQuestDetail(gfx);
    drawReturnButton(gfx, offerMode());
}

void UI_Task::drawQuestList(Ovin::Graphics& gfx) {
    const Layout panes = menuLayout(kPaneFrame);
    if (offerMode()) panes.draw(gfx, kFirstRowPart);
    // The page controls are drawn on every call because their tint follows the finger. The rows go
    // into the container and are redrawn after a change.
    if (!offerMode()) drawPageControls(gfx);
    if (!isListChanged) return;
    isListChanged = false;
    platform::Node* list = pane(TAG_UI_QUEST_BACK);
    if (!list) return;
    list->removeAllChildren();
    // While this scope lives, drawing through gfx lands in the list container, where the nodes
    // stay for later frames.
    const Ovin::TargetScope target(gfx, list);
    if (!offerMode()) {
        drawJournalRows(gfx);
        return;
    }
    const int quest = shownQuest();
    if (quest < 0) return;
    const Point at = panes.at(kFirstRowPart);
    Vekdisp::drawDString(gfx, questText(quest)[kTitle], at.x, at.y, kWhite, kBlack, G::HCENTER | G::VCENTER);
}

void UI_Task::drawJournalRows(Ovin::Graphics& gfx) const {
    const Layout panes = menuLayout(kPaneFrame);
    // With 12 quests, page 2 runs from row 10 up to but not including 12, and these rows use the
    // first two row parts of the frame.
    const int first = page() * kRowsPerPage;
    const int last = std::min(first + kRowsPerPage, nQuestNum);
    for (int row = first; row < last; ++row) {
        const int part = kFirstRowPart + row - first;
        if (row == nSelectRow) {
            // The fade runs on a node kept in the container, so it goes on without redrawing.
            // Building the rows anew each frame would start it over each time.
            const platform::Ref<platform::Action> breathing = platform::repeatForever(platform::sequence(
                {platform::fadeTo(kFadeSeconds, kFadedOpacity), platform::fadeTo(kFadeSeconds, kOpaque)}));
            panes.draw(gfx, part, {.action = breathing.get()});
        } else {
            panes.draw(gfx, part);
        }
        const Point at = panes.at(part);
        Vekdisp::drawDString(gfx, questTitles[static_cast<size_t>(row)], at.x, at.y, kWhite, kBlack,
                             G::HCENTER | G::VCENTER);
    }
}

void UI_Task::drawPageControls(Ovin::Graphics& gfx) const {
    if (pageCount() < 2) return;
    const Layout panes = menuLayout(kPaneFrame);
    const auto arrow = [&](int part, int id, bool leads) {
        // An arrow at either end stays dark even while held. Its touch area remains, and turnPage
        // ignores the press.
        panes.draw(gfx, part, {.tint = leads ? tintOf(id) : kSpentArrowTint});
    };
    arrow(kPreviousPagePart, kPreviousPage, page() > 0);
    arrow(kNextPagePart, kNextPage, page() + 1 < pageCount());
    const Point at = panes.at(kPageLabelPart);
    gfx.drawString(std::to_string(page() + 1) + "/" + std::to_string(pageCount()), at.x, at.y,
                   kPageLabelColour, G::HCENTER | G::VCENTER);
}

void UI_Task::drawQuestDetail(Ovin::Graphics& gfx) {
    const Layout panes = menuLayout(kPaneFrame);
    // The pane's own parts are drawn on every call; the text over them is retained and rebuilt
    // when the quest changes.
    for (int part = kFirstDetailPart; part <= kTextOrigin; ++part) panes.draw(gfx, part);
    if (isDetailChanged) {
        isDetailChanged = false;
        if (platform::Node* detail = pane(TAG_UI_QUEST_FRONT)) {
            detail->removeAllChildren();
            const Ovin::TextSizeScope size(gfx, kTextSize);
            const Ovin::TargetScope target(gfx, detail);
            const Point at = panes.at(kTextOrigin) + kTextFromOrigin;
            const auto line = [&](const std::string& text, int index, int colour) {
                Vekdisp::drawDString(gfx, text, at.x, at.y + kLineStep * index, colour, kBlack,
                                     G::TOP | G::LEFT);
            };
            line(strQuestHead, 0, kQuestHeadColour);
            for (int i = 0; i < nQuestInfoLines; ++i)
                line(strQuestInfo[static_cast<size_t>(i)], i + 1, kWhite);
            line(strGoalHead, nQuestInfoLines + 1, kGoalHeadColour);
            for (int k = 0; k < nGoalInfoLines; ++k)
                line(strGoalInfo[static_cast<size_t>(k)], nQuestInfoLines + 2 + k, kWhite);
        }
    }
    drawExclamationMark(gfx);
}
