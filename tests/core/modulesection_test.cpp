// A module's record taken out of a template text and put back.
#include "core/modulesection.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using core::ModulePlace;

TEST(ModuleSection, WholeSectionRecords)
{
    const ModulePlace fav{"HTML_Favorites_Set", {}, 0};
    const QString text = "head{*HTML_Favorites_Set}p{,}</F>x{,}</F>{/HTML_Favorites_Set}mid"
                         "{*HTML_Favorites_Set}p{,}</F>x{,}</F>{/HTML_Favorites_Set}tail";
    EXPECT_EQ(core::TakeModuleRecord(text, fav), "p{,}</F>x{,}</F>");
    // Every occurrence of the old wrapped section takes the new record.
    EXPECT_EQ(core::PutModuleRecord(text, fav, "p{,}</F>z{,}</F>"),
              "head{*HTML_Favorites_Set}p{,}</F>z{,}</F>{/HTML_Favorites_Set}mid"
              "{*HTML_Favorites_Set}p{,}</F>z{,}</F>{/HTML_Favorites_Set}tail");
    // A template without the section hands over an empty record and takes nothing back.
    EXPECT_EQ(core::TakeModuleRecord("no module", fav), "");
    EXPECT_EQ(core::PutModuleRecord("no module", fav, "z</F>"), "no module");
}

TEST(ModuleSection, InstanceRecords)
{
    const QString section = "{*HTML_IM_Set}{**IM_1}a</F>{//IM_1}\r\n{**IM_2}b</F>{//IM_2}{**IM_12}c</F>{//IM_12}{/HTML_IM_Set}";
    const QString text = "x" + section + "y";
    EXPECT_EQ(core::TakeModuleRecord(text, {"HTML_IM_Set", "IM", 1}), "a</F>");
    EXPECT_EQ(core::TakeModuleRecord(text, {"HTML_IM_Set", "IM", 12}), "c</F>");
    EXPECT_EQ(core::TakeModuleRecord(text, {"HTML_IM_Set", "IM", 3}), "");
    EXPECT_EQ(core::PutModuleRecord(text, {"HTML_IM_Set", "IM", 2}, "B</F>"),
              "x{*HTML_IM_Set}{**IM_1}a</F>{//IM_1}\r\n{**IM_2}B</F>{//IM_2}{**IM_12}c</F>{//IM_12}{/HTML_IM_Set}y");
    // Instance 1 is not confused with instance 12.
    EXPECT_EQ(core::PutModuleRecord(text, {"HTML_IM_Set", "IM", 1}, "A</F>"),
              "x{*HTML_IM_Set}{**IM_1}A</F>{//IM_1}\r\n{**IM_2}b</F>{//IM_2}{**IM_12}c</F>{//IM_12}{/HTML_IM_Set}y");
}
