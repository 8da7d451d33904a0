// "Popups/DailyMissions": the daily missions in two views on one panel under the countdown to the
// next missions: the month calendar (the month's name, the weekdays from Sunday, six rows of
// seven day cells, the monthly pack's button) and the missions of the day picked (a scrolling
// column of rows, and the button back to the calendar).
#include <array>
#include <string>

#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/features/DailyMissionPopUp.h"
#include "game/features/DateHandler.h"
#include "game/features/MissionHolderHandler.h"
#include "game/features/MonthHandler.h"
#include "platform/data/Format.h"
#include "platform/render/Sprites.h"

namespace Game {
namespace {

using Engine::Vec2;
using Engine::UI::TextAnchor;

// The step exceeds the cell by 10, which is the gap between tiles; seven steps make 896, just
// inside the 920 wide views.
constexpr float kCell = 118, kCellStep = 128;
constexpr float kRowWidth = 880, kSingleRowHeight = 280, kSubRowHeight = 360;
constexpr Engine::Color kBarInk{1, 1, 1, 1};

// A label that keeps to one line, set smaller when its text is long.
Engine::UI::Text* FitLine(const std::string& name, Engine::Object* parent, const std::string& text, float size,
                          Engine::Color ink, Vec2 position, Vec2 box, TextAnchor alignment) {
    Engine::UI::Text* label = Kit::Line(name, parent, text, size, ink, position, box, alignment);
    // The maximum equals the requested size, so best fit can shrink the text but not enlarge it.
    // At size 36 the floor is 21.6.
    label->SetResizeTextMaxSize(size);
    label->SetResizeTextMinSize(size * 0.6f);
    label->SetResizeTextForBestFit(true);
    return label;
}

// A rounded chip with a word on it: whether a mission is to be reached within one level.
Engine::Object* Chip(const std::string& name, Engine::Object* parent, Kit::Colour colour, const std::string& text,
                     Vec2 position) {
    Engine::UI::Image* back = Kit::Icon(name, parent, Kit::ButtonSprite(colour), position, {230, 58}, false);
    FitLine("Label", back->gameObject(), text, 30, Kit::kLight, {0, 3}, {200, 50}, TextAnchor::MiddleCenter);
    return back->gameObject();
}

// One goal of a row: the bar with its count over it and the tick beside it.
void Goal(Engine::Object* row, const std::string& prefix, float y, Engine::Ref<Engine::UI::Image>& bar,
          Engine::Ref<Engine::UI::Text>& label, Engine::Ref<Engine::Object>& tick) {
    // Fills the caller's three references, so one routine serves both the main and the sub goal of
    // a holder. The bar covers x -410 to 110 and the tick 124 to 192, which keeps both clear of
    // the claim button, whose left edge is at 213.
    Engine::UI::Image* fill = Kit::ProgressBar(prefix + "ProgressBar", row, {-150, y}, {520, 54});
    bar = fill;
    // The count hangs from the fill's parent, not the fill, so its position is measured from there
    // and it is a sibling of the fill.
    label = FitLine(prefix + "Progress", fill->gameObject()->parent(), "0/0", 36, kBarInk, {0, 2}, {300, 50},
                    TextAnchor::MiddleCenter);
    Engine::UI::Image* done = Kit::Icon(prefix + "Done", row, Art::kTick, {158, y}, {68, 68});
    // The tick starts hidden; the reference kept below is what lets the holder show it.
    done->gameObject()->SetActive(false);
    tick = done->gameObject();
}

// A row of the missions view: a mission, with a second goal when `withSub`.
Engine::Object* BuildMissionRow(Engine::Object* parent, bool withSub) {
    // Positions are measured from the row's centre, so offsets from `top` keep the upper contents
    // at the same distance from the edge in both heights. The first bar of a double row, for
    // example, is at 180 - 160 = 20, and the second at -102.
    const float height = withSub ? kSubRowHeight : kSingleRowHeight, top = height / 2;
    Engine::Object* row = Kit::Card(withSub ? "SubMissionRow" : "SingleMissionRow", parent, {0, 0}, {kRowWidth, height});
    auto* holder = row->AddComponent<MissionHolderHandler>();

    // Both chips occupy the same spot, so showing the two together would draw one over the other.
    holder->stageMission = Chip("StageMission", row, Kit::Colour::Orange, "In one level", {-305, top - 44});
    holder->mileStoneMission = Chip("MileStoneMission", row, Kit::Colour::Blue, "All day", {-305, top - 44});
    if (withSub) {
        holder->missionDescription = FitLine("Description", row, "", 42, Kit::kInk, {-110, top - 104}, {620, 58},
                                             TextAnchor::MiddleLeft);
        Goal(row, "", top - 160, holder->progressBar, holder->progressLabel, holder->missionClaimed);
        holder->sub_missionDescription = FitLine("SubDescription", row, "", 42, Kit::kInk, {-110, top - 226},
                                                 {620, 58}, TextAnchor::MiddleLeft);
        Goal(row, "Sub", top - 282, holder->sub_progressBar, holder->sub_progressLabel, holder->subMissionClaimed);
    } else {
        // With one goal there is room for a taller description, 100 high against 58, so this one
        // is ordinary text and not a shrinking single line.
        Engine::UI::Text* text =
            Kit::Text("Description", row, "", 42, Kit::kInk, {-110, top - 130}, {620, 100}, Kit::FontStyle::Bold);
        text->SetAlignment(TextAnchor::MiddleLeft);
        holder->missionDescription = text;
        Goal(row, "", top - 214, holder->progressBar, holder->progressLabel, holder->missionClaimed);
    }

    // The reward and the claim button down the right side.
    Engine::UI::Text* coins = Kit::Line("Reward", row, "<sprite=0> 0", 50, Kit::kCoinInk, {318, top - 72}, {200, 80});
    // The tag <sprite=0> is an index into the list given to SetSprites, so the coin must stay
    // first, and any text put here later needs the same tag to show it.
    coins->SetSupportRichText(true);
    coins->SetSprites({Engine::Sprites::Get(Art::kCoin)});
    holder->rewardText = coins;
    // Placed from the bottom edge: the centre is 82 up and half the height is 60, leaving 22 below
    // the button in either kind of row.
    Kit::AnimatedButton* claim = Kit::Button("ClaimButton", row, Kit::Colour::Green, "", {318, -top + 82}, {210, 120});
    holder->claimText = FitLine("Label", claim->gameObject(), "Claim!", 44, Kit::kLight, {0, 6}, {180, 90},
                                TextAnchor::MiddleCenter);
    holder->ClaimBttn = claim;
    Kit::Bind(claim, holder, &MissionHolderHandler::ClaimButton);
    return row;
}

// A row template takes a builder with the parent as its one argument, so these two wrappers fix
// the `withSub` choice.
Engine::Object* BuildSingleMissionRow(Engine::Object* parent) { return BuildMissionRow(parent, false); }
Engine::Object* BuildSubMissionRow(Engine::Object* parent) { return BuildMissionRow(parent, true); }

// One cell of the calendar.
DateHandler* BuildDayCell(Engine::Object* parent, int cell, Vec2 position) {
    // Names run from Cell01 to Cell42, one above the zero-based index.
    Engine::Object* o = Kit::Rect(Engine::Format("Cell{0:00}", cell + 1), parent, position, {kCell, kCell})->gameObject();
    auto* day = o->AddComponent<DateHandler>();
    // Everything visible hangs from this child while the handler sits on the outer object, so a
    // cell can be blanked without deactivating its handler.
    Engine::Object* shown = Widgets::Fill("DateObject", o)->gameObject();
    day->DateObject = shown;
    Kit::AnimatedButton* button = Kit::PictureButton("Button", shown, Art::kDayTile, {0, 0}, {kCell, kCell});
    day->currentDate = button;
    day->selectedDay = button->GetComponent<Engine::UI::Image>();
    // Both tile pictures are kept beside the button's image, so the cell can change its look
    // without a sprite lookup.
    day->blueButton = Engine::Sprites::Get(Art::kDayTile);
    day->yellowButton = Engine::Sprites::Get(Art::kDayTileToday);
    Kit::Bind(button, day, &DateHandler::ShowRewardForThatDay);
    day->date = Kit::Line("Date", shown, "01", 46, Kit::kLight, {0, 4}, {110, 80});

    // The ring reaches 68 from the centre and the next tile begins at 69, so a highlight fills the
    // gap without touching its neighbour.
    Engine::UI::Image* ring = Kit::Icon("Highlight", shown, Art::kDayRing, {0, 0}, {136, 136});
    ring->gameObject()->SetActive(false);
    day->highlighted = ring->gameObject();
    Engine::UI::Image* tick = Kit::Icon("Claimed", shown, Art::kTick, {36, -36}, {62, 62});
    tick->gameObject()->SetActive(false);
    day->calimedStatus = tick->gameObject();
    Kit::AnimatedButton* video = Kit::PictureButton("Video", shown, Art::kButtonPurple, {44, 50}, {62, 48});
    Kit::Icon("Icon", video->gameObject(), Art::kVideo, {0, 3}, {40, 40});
    Kit::Bind(video, day, &DateHandler::ShowRvVideo);
    // Ring, tick and video button all start hidden, so a fresh cell shows just its tile and
    // number.
    video->gameObject()->SetActive(false);
    day->watchAdsToUnlock = video->gameObject();
    return day;
}

// Builds the view that is open at first. The popup keeps the month's handler, and the handler
// keeps the cells it has to fill.
void BuildCalendar(DailyMissionPopUp* popup, Engine::Object* panel) {
    Engine::Object* view = Kit::Rect("Calendar", panel, {0, 0}, {920, 1400})->gameObject();
    auto* month = view->AddComponent<MonthHandler>();
    popup->showCallender = month;
    month->monthName = Kit::Title(view, "", {0, 572}, {700, 110}, 78);

    static constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int column = 0; column < 7; ++column)
        Kit::Line(std::string("Weekday") + kWeekdays[column], view, kWeekdays[column], 36, Kit::kSoftInk,
                  {(column - 3) * kCellStep, 474}, {kCell, 56});

    Engine::Object* dates = Kit::Rect("Dates", view, {0, 70}, {7 * kCellStep, 6 * kCellStep})->gameObject();
    month->datesContainer = dates;
    // Six weeks are needed because a 31-day month starting on a Saturday reaches cell 6 + 31 = 37.
    // Cells are pushed row by row, so an index in `dates` gives both week and weekday: cell 9 is
    // row 1, column 2, at x -128, y 192.
    for (int cell = 0; cell < 42; ++cell) {
        const int row = cell / 7, column = cell % 7;
        month->dates.push_back(BuildDayCell(dates, cell, {(column - 3) * kCellStep, (2.5f - row) * kCellStep}));
    }

    Engine::UI::Text* note = Kit::Text("Note", view, "Missed a day? Unlock yesterday with a video.", 38,
                                       Kit::kBodyInk, {0, -400}, {840, 70}, Kit::FontStyle::Normal);
    // Lets a long note run past its box on one line instead of wrapping towards the button below.
    note->SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Overflow);

    // The monthly pack: every day of the month playable.
    Kit::AnimatedButton* unlock = Kit::Button("UnlockButton", view, Kit::Colour::Purple, "", {0, -560}, {780, 150});
    FitLine("Label", unlock->gameObject(), "Unlock every day", 56, Kit::kLight, {-120, 8}, {470, 110},
            TextAnchor::MiddleCenter);
    // The price is a text of its own, apart from the label, so it can be replaced alone; "Buy"
    // stands until then.
    popup->currency = FitLine("Price", unlock->gameObject(), "Buy", 56, Kit::kGold, {250, 8}, {200, 110},
                              TextAnchor::MiddleCenter);
    popup->unlock = unlock;
    Kit::Bind(unlock, popup, &DailyMissionPopUp::UnLockAllChallenges);
}

// Prepares an empty list and the means to fill it: the popup receives the scrolling holder and one
// template for each kind of row.
void BuildMissionList(DailyMissionPopUp* popup, Engine::Object* panel) {
    Engine::Object* view = Kit::Rect("Missions", panel, {0, 0}, {920, 1400})->gameObject();
    popup->showMissionsRewards = view;
    popup->missionHolder = Kit::ScrollList("List", view, {0, 80}, {kRowWidth, 1200}, 24);
    // Only the name and builder are stored here; no row is made until the template is used.
    popup->singleMission = Engine::Template{"SingleMissionRow", BuildSingleMissionRow};
    popup->subMissions = Engine::Template{"SubMissionRow", BuildSubMissionRow};
    Kit::Bind(Kit::IconButton("CalendarButton", view, Kit::Colour::Blue, Art::kCalendar, "Calendar", {0, -640},
                              {600, 150}),
              popup, &DailyMissionPopUp::ShowCallender);
    // This view has the same place and size as the calendar, so it starts inactive to keep the two
    // from overlapping.
    view->SetActive(false);
}

}  // namespace

Engine::Object* BuildDailyMissions(Engine::Object* parent) {
    auto* popup = Kit::Root(parent, PopupTable::DailyMissions);
    Engine::Object* root = popup->gameObject();
    Engine::Object* panel = Kit::Panel(root, {980, 1660}, {0, -40});
    Kit::Ribbon(panel, "Daily Missions", 760);
    // Closing goes straight to the base popup's Close, with no handler of this popup's own.
    Kit::Bind(Kit::CloseButton(panel), popup, &Ostrevan::Core::Popup::Close);

    // The countdown to the next day's missions.
    Engine::Object* timer = Kit::Card("Timer", panel, {0, 656}, {720, 100});
    Kit::Icon("Icon", timer, Art::kClock, {-308, 2}, {84, 84});
    FitLine("Label", timer, "New missions in", 40, Kit::kBodyInk, {-84, 2}, {340, 80}, TextAnchor::MiddleCenter);
    popup->timeDisplay = FitLine("Time", timer, "00:00:00", 48, Kit::kInk, {222, 2}, {220, 80}, TextAnchor::MiddleCenter);

    // Shifted down to make room for the countdown: the views' top is at 590 and the timer card's
    // lower edge at 606.
    Engine::Object* views = Kit::Rect("Views", panel, {0, -110}, {920, 1400})->gameObject();
    BuildCalendar(popup, views);
    BuildMissionList(popup, views);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
