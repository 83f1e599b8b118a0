#include <gtest/gtest.h>

#include <filesystem>

#include "core/combination.hpp"
#include "tests/support/process.hpp"

using namespace ombrivax;
using ombrivax::test::TempDir;

TEST(BuildCombinationList, ListsEveryKeyDirectionMajor) {
  const std::string text = BuildCombinationList();
  EXPECT_EQ(text.size(), 14019u);
  LineList view;
  view.SetText(text);
  ASSERT_EQ(view.Count(), 988u);
  EXPECT_EQ(view.Line(0), "[000]=>1+");
  EXPECT_EQ(view.Line(1), "[000]=>1-");
  EXPECT_EQ(view.Line(51), "[000]=>H3+(5)");
  EXPECT_EQ(view.Line(52), "[100]=>1+");
  EXPECT_EQ(view.Line(987), "[120]=>H3+(5)");
  EXPECT_TRUE(text.ends_with("[120]=>H3+(5)\r\n"));
}

TEST(BuildCombinationList, EmptiesTheViewFirst) {
  LineList view;
  view.SetText("Memo1\r\n");
  BuildCombinationList({"1", "2"}, {"a", "b"}, view);
  BuildCombinationList({"1", "2"}, {"a", "b"}, view);
  EXPECT_EQ(view.Text(), "[1]=>a\r\n[1]=>b\r\n[2]=>a\r\n[2]=>b\r\n");
}

// The list saved under its own name in the current folder, whole; the
// writing itself is WriteFileAtomically's (atomicfile_test.cpp).
TEST(SaveCombinationList, SavesTheWholeListUnderItsName) {
  TempDir dir;
  const auto old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  SaveCombinationList(BuildCombinationList(), kCombinationFileName);
  std::filesystem::current_path(old_cwd);
  EXPECT_EQ(dir.read("a.txt"), BuildCombinationList());
}
