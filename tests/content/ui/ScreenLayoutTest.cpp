// Every screen of "GamePlay", opened as the player sees it, at the window shapes players have:
// no text may run out of its box, no two controls may overlap, no control may leave the screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/city/LevelTable.h"
#include "content/services/ConsentPanelLayout.h"
#include "engine/core/Strings.h"
#include "engine/input/Gamepad.h"
#include "engine/ui/PadBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLayoutCheck.h"
#include "game/services/AwardRules.h"
#include "game/services/Consent.h"
#include "game/state/GameConstants.h"
#include "game/state/TextOptions.h"
#include "game/ui/AwardToast.h"
#include "game/ui/GpUiManager.h"
#include "game/ui/ObjectiveDialogueHandler.h"
#include "tests/game/menus/FrontEndWorld.h"

namespace {
using engine::GameObject;

struct Shape {
  const char* name;
  int width, height;
};
// The ratios match the sizes: 2340 / 1080 is 2.167, which is 19.5 / 9. The last one is also the
// smallest window in pixels.
constexpr Shape kShapes[] = {{"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"4:3", 1024, 768}};

// A saved option: its key, the value a view is checked with, and the fresh-install value.
struct Option {
  const char* key;
  // `fresh` is written back once the view has been checked, so the views after it see the defaults
  // again.
  int value, fresh;
};

// A screen: the objects to switch on (in order) and to switch off before it is checked, and the
// subtree that is checked (the top of what the player can touch then).
struct View {
  std::string name;
  // Listed from the outside in, since an object is visible only while its parents are active too.
  std::vector<std::string> show;
  // Applied after `show`, so a path named in both ends up off.
  std::vector<std::string> hide;
  // Must be active once `show` and `hide` have been applied; the test stops if it is not.
  std::string check;
  std::vector<Option> options = {};  // saved before it opens, set back after
  bool padInUse = false;  // a game controller in hand: the controls wear their buttons' badges
};

// The biggest buttons in the left-handed layout with the floating joystick's zone.
const std::vector<Option> kBigLeftHanded = {
    {"buttonSize", 130, 100}, {"leftHanded", 1, 0}, {"floatingJoystick", 1, 0}};

// The parts of a screen's look that span it: a backdrop fills the window, a title band and the
// menu's shades run from edge to edge, whatever the window's shape. Each gap is one line.
std::vector<std::string> EdgeGaps(const GameObject& root, int windowWidth, int windowHeight) {
  // Lays the whole interface out for the given window, then narrows the nodes down in two steps:
  // by name, then by whether they sit under `root`. An empty result means that no edge is left
  // bare.
  engine::UiLayout layout;
  layout.Build(windowWidth, windowHeight);
  std::vector<std::string> gaps;
  for (const engine::UiNode& n : layout.nodes()) {
    const std::string& name = n.object->name();
    const bool backdrop = name == "Background";
    if (!backdrop && name != "TitleBand" && name != "TopShade" && name != "BottomShade") continue;
    bool under = false;
    // Climbs from the node itself, so `root` counts as under itself, and stops at the first match
    // or at the top of the tree.
    for (const engine::Transform* t = &n.object->transform(); t && !under; t = t->parent())
      under = &t->gameObject() == &root;
    if (!under) continue;
    // Edges are measured against the node's own canvas and not the window's pixels, because node
    // rectangles are in canvas units.
    const engine::UiCanvasFrame& canvas = layout.canvases()[static_cast<size_t>(n.canvas)];
    const engine::UiRect& r = n.rect;
    // Half a unit of rounding is forgiven at each end: on a canvas 1920 wide, a part from 0.4 to
    // 1919.6 still spans it, while one that starts at 1 does not.
    const bool across = r.x <= 0.5f && r.x + r.width >= canvas.width - 0.5f;
    const bool down = r.y <= 0.5f && r.y + r.height >= canvas.height - 0.5f;
    // A band or shade only has to run from side to side; a backdrop has to reach the top and
    // bottom as well.
    if (!across || (backdrop && !down))
      gaps.push_back(n.object->Path() + " leaves the screen's edge bare");
  }
  return gaps;
}

const std::string kLevels = "Canvas/LevelSelection";
const std::string kRobots = "Canvas/RobotSelection";
const std::string kHud = "Canvas/GamePlayUI";

// Builds the list of screens to check. An entry that leaves out its last two fields uses the fresh
// options and has no controller in hand.
std::vector<View> Views() {
  const std::vector<std::string> hudCommon = {kHud + "/Joystick", kHud + "/Fly",   kHud + "/Boost",
                                              kHud + "/Pause",    kHud + "/Timer", kHud + "/Map"};
  // Puts the HUD first, then the controls shared by the HUD views, then the extras of one kind of
  // level.
  auto hud = [&](std::vector<std::string> extra) {
    std::vector<std::string> show = {kHud};
    show.insert(show.end(), hudCommon.begin(), hudCommon.end());
    show.insert(show.end(), extra.begin(), extra.end());
    return show;
  };
  // The extras are named relative to the dialog's box: for LevelFailDialogue, "TimeUp" becomes
  // "Canvas/GamePlayUI/LevelFailDialogue/Box/TimeUp". Only the dialog's own subtree is checked, so
  // the HUD behind it may be covered.
  auto dialog = [&](const std::string& name, std::vector<std::string> extra = {}) {
    std::vector<std::string> show = {kHud, kHud + "/" + name};
    for (auto& e : extra) show.push_back(kHud + "/" + name + "/Box/" + e);
    return View{name, show, {kHud + "/RealLoading"}, kHud + "/" + name};
  };
  const std::vector<std::string> fight = {kHud + "/Crosshair",    kHud + "/TargetLocked",
                                          kHud + "/EnemyCounter", kHud + "/Fire",
                                          kHud + "/Equip",        kHud + "/Rocket"};
  std::vector<View> views = {
      {"main menu", {"Canvas/MainMenu"}, {}, "Canvas/MainMenu"},
      {"settings",
       {"Canvas/MainMenu", "Canvas/MainMenu/SettingsPanel"},
       {},
       "Canvas/MainMenu/SettingsPanel"},
      {"settings' second page",
       {"Canvas/MainMenu", "Canvas/MainMenu/OptionsPanel"},
       {},
       "Canvas/MainMenu/OptionsPanel"},
      {"frame-rate readout", {"FrameRateCanvas/FrameRate"}, {}, "FrameRateCanvas"},
      {"about",
       {"Canvas/MainMenu", "Canvas/MainMenu/AboutPanel"},
       {},
       "Canvas/MainMenu/AboutPanel"},
      {"records",
       {"Canvas/MainMenu", "Canvas/MainMenu/RecordsBoard"},
       {},
       "Canvas/MainMenu/RecordsBoard"},
      {"awards",
       {"Canvas/MainMenu", "Canvas/MainMenu/AwardsScreen"},
       {},
       "Canvas/MainMenu/AwardsScreen"},
      {"award unlocked", {"Canvas/AwardToast/Banner"}, {}, "Canvas/AwardToast"},
      {"rate us",
       {"Canvas/MainMenu", "Canvas/MainMenu/RateUsDialog"},
       {},
       "Canvas/MainMenu/RateUsDialog"},
      {"mode selection",
       {kLevels, kLevels + "/ModeSelection", kLevels + "/ModeSelection/Contracts/TickImage"},
       {kLevels + "/SimpleLevels"},
       kLevels + "/ModeSelection"},
      {"missions",
       {kLevels, kLevels + "/SimpleLevels"},
       {kLevels + "/ModeSelection"},
       kLevels + "/SimpleLevels"},
      {"robot battles",
       {kLevels, kLevels + "/ContractLevels"},
       {kLevels + "/ModeSelection", kLevels + "/SimpleLevels"},
       kLevels + "/ContractLevels"},
      {"robot selection", {kRobots}, {}, kRobots},
      {"buy robot",
       {kRobots, kRobots + "/ConfirmationDialogue"},
       {},
       kRobots + "/ConfirmationDialogue"},
      {"purchase done",
       {kRobots, kRobots + "/PurchaseSuccessfulDialogue"},
       {},
       kRobots + "/PurchaseSuccessfulDialogue"},
      {"not enough coins",
       {kRobots, kRobots + "/NotEnoughCoinsDialogue"},
       {},
       kRobots + "/NotEnoughCoinsDialogue"},
      {"daily reward", {"Canvas/DailyAwardDialogue"}, {}, "Canvas/DailyAwardDialogue"},
      {"hud in a fight", hud(fight), {kHud + "/RealLoading"}, kHud},
      {"hud in a rescue", hud({kHud + "/PickUp"}), {kHud + "/RealLoading"}, kHud},
      {"hud in a fight with a game controller",
       hud(fight),
       {kHud + "/RealLoading"},
       kHud,
       {},
       true},
      {"hud in a rescue with a game controller, big buttons, left-handed",
       hud({kHud + "/PickUp"}),
       {kHud + "/RealLoading"},
       kHud,
       kBigLeftHanded,
       true},
      {"hud in a fight, big buttons, left-handed",
       hud(fight),
       {kHud + "/RealLoading"},
       kHud,
       kBigLeftHanded},
      {"hud in a rescue, big buttons, left-handed",
       hud({kHud + "/PickUp"}),
       {kHud + "/RealLoading"},
       kHud,
       kBigLeftHanded},
      {"hud in a robot battle",
       hud({kHud + "/Crosshair", kHud + "/WaveCounter", kHud + "/Fire", kHud + "/Equip",
            kHud + "/Rocket"}),
       {kHud + "/RealLoading", kHud + "/EnemyCounter"},
       kHud},
      dialog("ObjectiveDialogue"),
      dialog("PauseDialogue"),
      {"pause with a game controller",
       {kHud, kHud + "/PauseDialogue"},
       {kHud + "/RealLoading"},
       kHud + "/PauseDialogue",
       {},
       true},
      dialog("LevelCompleteDialogue", {"CoinField"}),
      dialog("LevelFailDialogue", {"WatchVideo", "TimeUp"}),
      dialog("TutorialEndDialogue", {"CoinField"}),
      {"loading", {kHud, kHud + "/RealLoading"}, {}, kHud + "/RealLoading"},
      {"consent",
       {"ServicesCanvas/ConsentPanel", "ServicesCanvas/ConsentPanel/Box/AcceptButton",
        "ServicesCanvas/ConsentPanel/Box/DeclineButton",
        "ServicesCanvas/ConsentPanel/Box/PrivacyPolicyButton"},
       {},
       "ServicesCanvas/ConsentPanel"},
      {"exit dialog",
       {"ServicesCanvas/NativeUtility/ExitDialog"},
       {},
       "ServicesCanvas/NativeUtility/ExitDialog"},
      {"toast", {"ServicesCanvas/NativeUtility/Toast"}, {}, "ServicesCanvas/NativeUtility/Toast"},
      {"rewarded video",
       {"ServicesCanvas/RewardedVideo/VideoScreen"},
       {},
       "ServicesCanvas/RewardedVideo/VideoScreen"},
  };
  return views;
}

// Every screen is checked in each shipped language at each text size.
struct Reading {
  const char* language;
  int textSize;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring a second testing::Test
// besides the one FrontEndWorld already has.
class ScreenLayout : public testing_support::FrontEndWorld,
                     public testing::WithParamInterface<Reading> {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    game::TextOptions::SetLanguage(GetParam().language);
    game::TextOptions::SetTextSize(GetParam().textSize);
    // Without this, a language that failed to load would go unnoticed and its screens would be
    // checked in another one.
    ASSERT_EQ(engine::Strings::language(), GetParam().language);
  }
  void TearDown() override {
    // Language and text size are global, so they are put back for whichever test runs next.
    game::TextOptions::SetLanguage("en");
    game::TextOptions::SetTextSize(0);
    FrontEndWorld::TearDown();
  }

  // The longest texts the game puts into the boxes it fills while it runs.
  void FillRuntimeTexts() {
    // "Longest" goes by size(), which counts bytes and not drawn width, so it picks a likely worst
    // case rather than a measured one.
    std::string objective;
    for (const auto& level : content::LevelTable::Shipped().levels)
      if (const std::string& text = engine::Strings::Get(level.objectiveText);
          text.size() > objective.size())
        objective = text;
    SetText(kHud + "/ObjectiveDialogue/Box/Objective", objective, true);
    SetText("ServicesCanvas/NativeUtility/Toast/Text",
            Longest({"toasts.noVideo", "notices.storeRepaired"}));
    SetText(kHud + "/RealLoading/TipRow/Tip",
            Longest({"loading.tipFly", "loading.tipFire", "loading.tipRocket", "loading.tipBoost",
                     "loading.tipMap", "loading.tipClock", "loading.tipCoins"}));
    SetText("ServicesCanvas/RewardedVideo/VideoScreen/Title",
            engine::Strings::Format("video.title", {{"placement", "3"}}));
    SetText("ServicesCanvas/RewardedVideo/VideoScreen/Countdown",
            engine::Strings::Format("video.endsIn", {{"seconds", "30"}}));
    // Two-digit numbers in each slot make this line as wide as a long battle would.
    SetText(
        kHud + "/WaveCounter/Text",
        engine::Strings::Format("hud.wave", {{"wave", "12"}, {"killed", "10"}, {"size", "10"}}));
    SetText(kHud + "/EnemyCounter/Text", "10/10");
    SetText("ServicesCanvas/ConsentPanel/Box/PolicyText",
            engine::Strings::InLanguage(game::Consent::kBuiltInPolicyText));
    SetText("ServicesCanvas/ConsentPanel/Box/Heading", engine::Strings::Get("consent.heading"));
    // The panel is sized from its texts, and no frame runs between here and the check. Fit()
    // therefore has to be called by hand, and only after both texts are in place.
    Object("ServicesCanvas/ConsentPanel")->GetComponent<content::ConsentPanelLayout>()->Fit();
    SetText(kRobots + "/TotalCoins", "999999");
    SetText(kRobots + "/Details/Cost", "1200");
    const std::string records = "Canvas/MainMenu/RecordsBoard";
    // Fills each mission's record with a time that uses all its digits; the loop below does the
    // same for the battles.
    for (int level = 1; level <= 17; ++level)
      SetText(records + "/Missions/Level" + std::to_string(level) + "/Time", "59:59.9");
    for (int battle = 1; battle <= 4; ++battle) {
      SetText(records + "/Battles/Battle" + std::to_string(battle) + "/Waves", "999 WAVES");
      SetText(records + "/Battles/Battle" + std::to_string(battle) + "/Time", "59:59.9");
    }
    SetText(records + "/Battles/Rescues/Count", "999999");
    SetText(records + "/Battles/Kills/Count", "999999");
    SetText("Canvas/MainMenu/AwardsScreen/Summary", "20 / 20");
    // Progress is widest when it reaches the goal, so a goal of 10 is written as "10/10". Cards
    // are found by the rule's id, which means a rule without a card fails here.
    for (const game::AwardRule& rule : game::AwardRules::All())
      SetText("Canvas/MainMenu/AwardsScreen/Cards/" + std::string(rule.id) + "/Progress",
              std::to_string(rule.goal) + "/" + std::to_string(rule.goal));
    std::string longestAward;
    for (const game::AwardRule& rule : game::AwardRules::All())
      if (const std::string& name = engine::Strings::Get("awards." + std::string(rule.id));
          name.size() > longestAward.size())
        longestAward = name;
    SetText("Canvas/AwardToast/Banner/Face/Name", longestAward);
  }
  // The first of several equally long texts wins, and an empty list of keys gives an empty string.
  static std::string Longest(std::initializer_list<const char*> keys) {
    std::string longest;
    for (const char* key : keys)
      if (engine::Strings::Get(key).size() > longest.size()) longest = engine::Strings::Get(key);
    return longest;
  }
  void SetText(const std::string& path, const std::string& text, bool viaHandler = false) {
    GameObject* o = Object(path);
    // Leaves only this function: the caller carries on with its other texts, so several missing
    // paths can be reported in one run.
    ASSERT_NE(o, nullptr) << path;
    if (viaHandler) {
      // The objective dialog breaks its text into lines itself.
      Object(kHud + "/ObjectiveDialogue")
          ->GetComponent<game::ObjectiveDialogueHandler>()
          ->SetObjectiveText(text);
      return;
    }
    o->GetComponent<engine::Text>()->text = text;
  }
};

TEST_P(ScreenLayout, NoScreenOverflowsOrOverlapsAtAnyWindowShape) {
  // Saved before Start(), so the front end comes up with the value already in place.
  engine::Prefs::SetInt("RobotSelectionFirstTime", 1);
  Start();
  const std::vector<View> views = Views();
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    // Every screen starts from a menu with nothing else open.
    for (const char* top : {"Canvas/MainMenu", "Canvas/LevelSelection", "Canvas/RobotSelection",
                            "Canvas/GamePlayUI", "Canvas/DailyAwardDialogue"})
      Object(top)->SetActive(false);
    for (const Option& o : view.options) engine::Prefs::SetInt(o.key, o.value);
    for (const std::string& path : view.show) {
      GameObject* o = Object(path);
      ASSERT_NE(o, nullptr) << path;
      o->SetActive(true);
    }
    // Objects hidden here are not switched on again afterwards; a later view that needs one has to
    // name it in `show`.
    for (const std::string& path : view.hide) Object(path)->SetActive(false);
    if (view.padInUse) {  // a nudge of the stick, as a player picking the pad up
      // Moving the axis is what marks the controller as in use. Bringing it back to 0 keeps the
      // stick from staying pushed while the frames below run.
      engine::Gamepad::SetAxis(engine::PadAxis::LeftX, 1);
      engine::Gamepad::SetAxis(engine::PadAxis::LeftX, 0);
    }
    Frames(2);
    engine::PadBinding::CommitFrame();  // the pad's system, which shows the badges
    // Comes after the frames, so the screens' own updates have already run and cannot replace
    // these texts before the layout is measured.
    FillRuntimeTexts();
    GameObject* root = Object(view.check);
    // An inactive subtree has nothing to lay out and would pass without being checked.
    ASSERT_TRUE(root && root->activeInHierarchy()) << view.check;
    for (const Shape& shape : kShapes) {
      // One opened screen is laid out for each shape in turn; overflow and overlap problems share
      // a list with the bare edges, so all are reported in the same form.
      std::vector<std::string> problems = engine::CheckUiLayout(*root, shape.width, shape.height);
      for (std::string& gap : EdgeGaps(*root, shape.width, shape.height))
        problems.push_back(std::move(gap));
      for (const std::string& problem : problems)
        ADD_FAILURE() << view.name << " at " << shape.name << " in " << GetParam().language
                      << (GetParam().textSize ? ", large text" : "") << ": " << problem;
    }
    // The reset at the top of the loop covers five objects only. Dialogs inside them and the
    // screens on other canvases would stay open into the next view if they were not closed here.
    for (const std::string& path : view.show) Object(path)->SetActive(false);
    for (const Option& o : view.options) engine::Prefs::SetInt(o.key, o.fresh);
    if (view.padInUse) {
      // Hands control back to the pointer, and the commit takes the badges off, so the next view
      // is not checked with controller badges it did not ask for.
      engine::Gamepad::PointerUsed();
      engine::PadBinding::CommitFrame();
    }
  }
}

// The banner of an award unlocked in play (a first kill mid-fight) covers none of the HUD's
// bars, counters, map or controls at any window shape; over the menus it keeps to the top edge.
class AwardBannerInPlay : public testing_support::FrontEndWorld {
 protected:
  // Lays everything out again for the size asked for, so one unlocked banner can be measured at
  // several shapes. If it is not laid out, the failure is recorded and an empty rectangle
  // returned, as ASSERT cannot be used in a function that returns a value.
  engine::UiRect BannerAt(int width, int height) {
    engine::UiLayout layout;
    layout.Build(width, height);
    for (const engine::UiNode& n : layout.nodes())
      if (n.object == Object("Canvas/AwardToast/Banner")) return n.rect;
    ADD_FAILURE() << "no banner laid out";
    return {};
  }
  // Shows the banner through the toast's own handler and gives it two frames to open. The
  // assertion ends only this helper, not the test that called it.
  void Unlock() {
    Object("Canvas/AwardToast")->GetComponent<game::AwardToast>()->AwardUnlocked("firstKill");
    Frames(2);
    ASSERT_TRUE(On("Canvas/AwardToast/Banner"));
  }
};

TEST_F(AwardBannerInPlay, CoversNoPartOfTheHudAndKeepsToTheTopOverTheMenus) {
  Start();
  Unlock();
  // Measured over the main menu as the reference for both later checks: lower than this in play,
  // and exactly here again over the dialog.
  const float menuTop = BannerAt(1920, 1080).y;
  Seconds(4);  // the banner has gone
  Object("Canvas/MainMenu")->SetActive(false);
  // More controls than one level shows at a time, the counters of both fights and battles
  // included, so a single pass covers each place the banner might hit.
  const std::vector<std::string> hud = {
      "Joystick",    "Fly",  "Boost", "Pause",  "Timer",  "Map",       "EnemyCounter",
      "WaveCounter", "Fire", "Equip", "Rocket", "PickUp", "Crosshair", "TargetLocked"};
  Object(kHud)->SetActive(true);
  for (const std::string& name : hud) Object(kHud + "/" + name)->SetActive(true);
  Object(kHud + "/RealLoading")->SetActive(false);
  Unlock();
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const engine::UiRect banner = BannerAt(shape.width, shape.height);
    // y grows downwards, so a greater value is lower on the screen.
    EXPECT_GT(banner.y, menuTop) << "in play the banner drops below the top counters";
    engine::UiLayout layout;
    layout.Build(shape.width, shape.height);
    for (const engine::UiNode& n : layout.nodes()) {
      // Looks at the direct children of the HUD that are active, which are the controls and
      // counters themselves; the banner lives under another parent and is not compared with
      // itself.
      if (!n.object->activeInHierarchy() || !n.object->transform().parent() ||
          n.object->transform().parent()->gameObject().name() != "GamePlayUI")
        continue;
      const engine::UiRect& r = n.rect;
      // Two rectangles are apart when one ends before the other begins on either axis. Touching
      // counts as apart: a counter that ends at y 100 is clear of a banner that starts at 100.
      const bool apart = r.x + r.width <= banner.x || banner.x + banner.width <= r.x ||
                         r.y + r.height <= banner.y || banner.y + banner.height <= r.y;
      // A node without an image, or with a fully transparent one, may lie under the banner because
      // the player sees nothing being covered.
      const bool drawn = n.image && n.image->color.a > 0;
      EXPECT_TRUE(apart || !drawn) << "the award banner covers " << n.object->Path();
    }
  }
  // The level won in the same moment: the controls go and the dialog opens under the banner.
  Object("Canvas/GamePlayUI")->GetComponent<game::GpUiManager>()->ShowLevelCompleteDialogue();
  Frames(2);
  ASSERT_TRUE(On("Canvas/AwardToast/Banner"));
  // Exact equality is meant: the same layout at the same window size gives the same number, so any
  // difference is a real move.
  EXPECT_EQ(BannerAt(1920, 1080).y, menuTop) << "back at the top edge, above the dialog's title";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguageAndTextSize, ScreenLayout,
                         testing::Values(Reading{"en", 0}, Reading{"en", 1}, Reading{"es", 0},
                                         Reading{"es", 1}),
                         [](const testing::TestParamInfo<Reading>& info) {
                           // Test names may hold only letters and digits and must differ, so the
                           // two fields are joined directly, as in "enLarge" or "esNormal".
                           return std::string(info.param.language) +
                                  (info.param.textSize ? "Large" : "Normal");
                         });

}  // namespace
