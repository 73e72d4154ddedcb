#include "InstallPak/IniFile.h"

#include <gtest/gtest.h>

namespace zarno {
namespace {

TEST(IniFile, ReadsByTheTwelveRules) {
  IniFile ini(
      "ignored=before any section\r\n"
      "[ Info ]\n"
      "  Langue = fr \r"
      "; a comment=no\r\n"
      "\r\n"
      "Formula = a=b \n"
      "no equals sign\n"
      "Dup=first\n"
      "dup=second\n"
      "[Other]\n"
      "Key=old section\n"
      "[other]\n"
      "Key2=only the last section counts\n");
  EXPECT_EQ(ini.ReadString("INFO", "langue"), "fr");
  EXPECT_EQ(ini.ReadString("Info", "Formula"), "a=b");
  EXPECT_EQ(ini.ReadString("Info", "DUP"), "second");
  EXPECT_EQ(ini.ReadString("Info", "no equals sign"), "");
  EXPECT_EQ(ini.ReadString("Info", "; a comment"), "");
  EXPECT_EQ(ini.ReadString("Info", "ignored"), "");
  EXPECT_EQ(ini.ReadString("Other", "Key"), "");
  EXPECT_EQ(ini.ReadString("Other", "Key2"), "only the last section counts");
  EXPECT_EQ(ini.ReadString("Missing", "Key2"), "");
  EXPECT_EQ(ini.Keys("Info"), (std::vector<std::string>{"Langue", "Formula", "dup"}));
}

TEST(IniFile, FoldsAccentedSectionAndKeyNamesInTheAnsiCodePage) {
  IniFile ini("[Général]\nClé=1\n");
  EXPECT_EQ(ini.ReadString("GÉNÉRAL", "CLÉ"), "1");
}

TEST(IniFile, EndsTheTextAtTheFirstNul) {
  IniFile ini(std::string_view("[A]\nx=1\0\ny=2\n", 13));
  EXPECT_EQ(ini.ReadString("A", "x"), "1");
  EXPECT_EQ(ini.ReadString("A", "y"), "");
}

TEST(IniFile, ReadsIntegers) {
  IniFile ini("[S]\nd=42\nn=-7\nh=0x1F\nhx=0XFFFFFFFF\nshort=0x\nbad=12a\nempty=\nbig=99999999999\n");
  struct Case { const char* key; int32_t expected; } cases[] = {
      {"d", 42}, {"n", -7}, {"h", 31}, {"hx", -1}, {"short", 5}, {"bad", 5}, {"empty", 5}, {"big", 5}, {"none", 5}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("S", c.key, 5), c.expected) << c.key;
}

TEST(IniFile, WritesAndSavesWithoutComments) {
  IniFile ini("[Prefs]\n; kept out\nLangue=FR\nOther=x\n\n[Last]\n");
  ini.WriteString("prefs", "LANGUE", "EN");
  ini.WriteString("Prefs", "CD", "D:\\");
  ini.WriteString("New", "K", "v");
  EXPECT_EQ(ini.SaveText(),
            "[Prefs]\r\nLangue=EN\r\nOther=x\r\nCD=D:\\\r\n\r\n"
            "[Last]\r\n\r\n"
            "[New]\r\nK=v\r\n\r\n");
}

}  // namespace
}  // namespace zarno
