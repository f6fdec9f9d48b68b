#include "content/services/ConsentPanelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/services/ServicesUi.h"
#include "engine/core/Runtime.h"
#include "engine/core/Strings.h"
#include "engine/platform/Reachability.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiLayoutCheck.h"
#include "engine/ui/UiSystem.h"
#include "game/services/Consent.h"
#include "game/state/TextOptions.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"portrait", 1080, 2340}};

// The most room a player may see between the policy's last line and the answers, in canvas units:
// about one line of the text and the gap the panel leaves on purpose.
constexpr float kMostRoomUnderText = 100;

std::string Repeated(const std::string& sentence, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i ? " " : "") + sentence;
  return text;
}

struct Case {
  const char* name;
  const char* language;
  int textSize;
  std::string text;  // empty: the panel's own (built-in) text
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ConsentPanelLayoutTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    Prefs::Open("");
    Prefs::DeleteAll();
    game::Consent::firstRunOnly = true;
    Reachability::SetOverride(false);  // the built-in text at once
    game::TextOptions::SetLanguage(GetParam().language);
    game::TextOptions::SetTextSize(GetParam().textSize);
    world = std::make_unique<testing_support::TestWorld>(
        [](Scene&) { content::BuildConsentPanel(&UiFactory::Canvas("Canvas")->transform()); });
    panel = GameObject::Find("ConsentPanel");
    consent = panel->GetComponent<game::Consent>();
  }
  void TearDown() override {
    world.reset();
    Runtime::Instance().Shutdown();
    Reachability::SetOverride(std::nullopt);
    game::TextOptions::SetLanguage("en");
    game::TextOptions::SetTextSize(0);
    UiSystem::Reset();
  }

  std::unique_ptr<testing_support::TestWorld> world;
  GameObject* panel = nullptr;
  game::Consent* consent = nullptr;
};

// The panel fits the text it shows, the answers right under it, at every window shape: no text
// runs out of its box, nothing overlaps or leaves the screen, and no empty band is left between
// the text and the answers, whether the text is the built-in one or a longer one fetched later.
TEST_P(ConsentPanelLayoutTest, TheBoxFitsItsTextWithTheAnswersRightUnderIt) {
  world->Frames(2);
  ASSERT_TRUE(consent->AcceptButton->activeSelf());
  if (!GetParam().text.empty()) {
    consent->mText->text = GetParam().text;  // as a fetch that ends later sets it
    world->Frames(1);
  }
  const Text& text = *consent->mText;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    UiSystem::SetWindowSize(shape.width, shape.height);
    for (const std::string& problem : CheckUiLayout(*panel, shape.width, shape.height))
      ADD_FAILURE() << problem;

    const UiRect box = UiSystem::WorldRect(panel->transform().Find("Box")->gameObject());
    const UiRect textBox = UiSystem::WorldRect(text.gameObject());
    const UiRect accept = UiSystem::WorldRect(*consent->AcceptButton);
    std::vector<GlyphQuad> glyphs;
    const float size = TextScale::DrawnSize(text.text, text.fontSize, textBox, text.alignment, 1);
    Font::Layout(text.text, size, textBox, text.alignment, glyphs);
    ASSERT_FALSE(glyphs.empty());
    float lastLine = 0;
    for (const GlyphQuad& g : glyphs) lastLine = std::max(lastLine, g.y1);
    EXPECT_LT(accept.y - lastLine, kMostRoomUnderText) << "an empty band over the answers";
    EXPECT_GT(accept.y, lastLine) << "the answers cover the text";
    EXPECT_LE(box.height, 1080) << "the box is taller than a landscape screen";
  }
}

const std::string kSentence =
    "We record which levels you play and how they end, and we show ads chosen for you.";

INSTANTIATE_TEST_SUITE_P(
    BuiltInAndFetchedTexts, ConsentPanelLayoutTest,
    testing::Values(Case{"BuiltIn", "en", 0, ""}, Case{"BuiltInLarge", "en", 1, ""},
                    Case{"BuiltInSpanishLarge", "es", 1, ""},
                    Case{"OneLineFetched", "en", 0, "We track levels and show ads."},
                    Case{"LongFetched", "en", 0, Repeated(kSentence, 6)},
                    Case{"LongFetchedLarge", "en", 1, Repeated(kSentence, 6)},
                    Case{"LongestFetchedThatFits", "en", 0, Repeated(kSentence, 14)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
