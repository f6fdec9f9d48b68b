// The landmarks' name boards read in the language the run uses, like every other text.
#include <gtest/gtest.h>

#include "content/city/CitySigns.h"
#include "engine/core/Strings.h"

namespace {
using content::CitySigns;
using engine::Strings;

TEST(CitySigns, BoardsReadInTheLanguageInUse) {
  ASSERT_EQ(Strings::Use("es"), "");
  EXPECT_EQ(CitySigns::Text(CitySigns::Bank), "BANCO");
  EXPECT_EQ(CitySigns::Text(CitySigns::Police), "POLICÍA");
  ASSERT_EQ(Strings::Use("en"), "");
  EXPECT_EQ(CitySigns::Text(CitySigns::Bank), "BANK");
  EXPECT_EQ(CitySigns::Text(CitySigns::Prison), "PRISON");
  EXPECT_EQ(CitySigns::Text(CitySigns::kCount), "") << "no board past the last row";
}

}  // namespace
