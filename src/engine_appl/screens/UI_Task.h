#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine_appl/screens/GameUI.h"
#include "engine_appl/world/WorldRecords.h"

/// The quest screen. As the journal it lists the quests that the hero has taken or finished, five to a page,
/// with the description and goal of the selected one; while a quest is on offer it shows that quest alone and
/// takes it when the player confirms. Both text panes are drawn into retained containers only when they
/// change, and stay until the screen empties them.
class UI_Task : public GameUI {
public:
    static constexpr int kRowsPerPage = 5;
    /// A description or a goal wraps to at most this many lines.
    static constexpr int kMostLines = 20;
    /// The width that descriptions and goals wrap to, at the text size they are drawn in.
    static constexpr int kWrapWidth = 350;
    static constexpr int kTextSize = 22;
    /// Quest j's text is this entry of the text table plus j.
    static constexpr int kFirstQuestText = 18;

    enum TouchId : int { kFirstRow = 10, kPreviousPage = 20, kNextPage = 21 };

    explicit UI_Task(Games* games);
    ~UI_Task() override;

    /// Chooses the mode from the pending offer and, in the journal, builds the list.
    void init();
    /// Splits the shown quest's text into the detail pane and marks both panes for drawing.
    void getCurrentQuestInfo();
    /// Lists the quests again, as they stand now, and gives their count.
    int getQuestNum();
    /// Empties both text containers.
    void clearQuestDetail();

    void doKey(int key, int pointer) override;
    void drawUI(Ovin::Graphics& gfx) override;

    bool offerMode() const { return memory.nUIStatus != static_cast<int8_t>(kNoTask); }
    int questCount() const { return nQuestNum; }
    const std::vector<int8_t>& listedQuests() const { return questIds; }
    const std::vector<std::string>& titles() const { return questTitles; }
    int selectedRow() const { return nSelectRow; }
    int page() const { return nSelectRow / kRowsPerPage; }
    int pageCount() const { return (nQuestNum + kRowsPerPage - 1) / kRowsPerPage; }
    /// The quest whose text the detail pane shows, or -1.
    int shownQuest() const;
    const std::string& questHead() const { return strQuestHead; }
    const std::vector<std::string>& questInfo() const { return strQuestInfo; }
    const std::string& goalHead() const { return strGoalHead; }
    const std::vector<std::string>& goalInfo() const { return strGoalInfo; }

protected:
    void setTouchAreaOfButtons() override;
    void onPress(int id) override;
    void onRelease(int id) override;
    void onKey(int key) override;

private:
    void listQuests();
    void select(int row);
    void turnPage(int step);
    /// Takes the offered quest and closes the screen.
    void acceptOffer();
    void enterInnerLayer(bool logged);
    void leave();

    void drawQuestList(Ovin::Graphics& gfx);
    void drawJournalRows(Ovin::Graphics& gfx) const;
    void drawPageControls(Ovin::Graphics& gfx) const;
    void drawQuestDetail(Ovin::Graphics& gfx);

    std::vector<std::string> questTitles;  ///< The title of each listed quest.
    std::vector<int8_t> questIds;          ///< The quest of each list row.
    int nQuestNum = 0;
    std::string strQuestHead;
    std::vector<std::string> strQuestInfo;
    int nQuestInfoLines = 0;
    std::string strGoalHead;
    std::vector<std::string> strGoalInfo;
    int nGoalInfoLines = 0;
    int nSelectRow = 0;
    bool isListChanged = true;
    bool isDetailChanged = true;
};
