// The holders of the workspace's named fields.
#include "core/workspacefields.h"

#include <gtest/gtest.h>

TEST(WorkspaceFields, BoundHoldersReachTheirLabel)
{
    QString label = "0";
    core::labCodeFor().bind([&] { return label; }, [&](const QString &v) { label = v; });
    core::labCodeFor().set("1");
    EXPECT_EQ(label, "1");
    label = "x";
    EXPECT_EQ(core::labCodeFor().get(), "x");
    core::resetWorkspaceFields();
    EXPECT_EQ(core::labCodeFor().get(), "0");
    EXPECT_EQ(core::labFavoritesCode().get(), "");
}
