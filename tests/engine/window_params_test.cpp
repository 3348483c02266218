/*
 * Checks that WindowParams takes width, height and options from EngineOptions, sets windowed to
 * the opposite of FullScreen and starts with an empty title. It also checks that the setters
 * return the object so calls chain, and that titles and class names are kept as wide strings too,
 * with non-ASCII UTF-8 text converted as a whole.
 */
#include "engine/window_params.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowParamsTest, BuiltFromOptionsAndChainedSetters) {
  EngineOptions options;
  options.Width = 1024;
  options.Height = 768;
  options.FullScreen = true;
  options.Fov = 75.0f;
  WindowParams params(options);
  EXPECT_EQ(params.width, 1024);
  EXPECT_EQ(params.height, 768);
  EXPECT_FALSE(params.windowed);
  EXPECT_FLOAT_EQ(params.options.Fov, 75.0f);
  EXPECT_TRUE(params.title.empty());

  const auto instance = reinterpret_cast<HINSTANCE>(0x1234);
  params.SetInstance(instance).SetTitle("Ostrel Universe").SetClassName("MyTestWindowsClass").SetWidth(640);
  EXPECT_EQ(params.instance, instance);
  EXPECT_EQ(params.title, "Ostrel Universe");
  EXPECT_EQ(params.wideTitle, L"Ostrel Universe");
  EXPECT_EQ(params.wideClassName, L"MyTestWindowsClass");
  EXPECT_EQ(params.width, 640);
}

TEST(WindowParamsTest, TitleConversionKeepsNonAsciiText) {
  WindowParams params;
  params.SetTitle("Caf\xc3\xa9");
  EXPECT_EQ(params.wideTitle, L"Caf\u00e9");
}

}  // namespace
