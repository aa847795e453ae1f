// The holders of the workspace's named fields.
#include "core/workspacefields.h"

#include <gtest/gtest.h>

TEST(WorkspaceFields, DesignValuesAndTheBoundLabel)
{
    using namespace core::workspace;
    EXPECT_EQ(labCodeFor.value(), "0");
    EXPECT_EQ(labFavoritesCode.value(), "");
    labCodeFor.set("1"); // written while the workspace does not exist
    EXPECT_EQ(labCodeFor.value(), "1");

    QString label = "stale";
    labCodeFor.bind([&] { return label; }, [&](const QString &v) { label = v; });
    EXPECT_EQ(label, "0"); // the workspace starts from its design caption
    labCodeFor.set("1");
    EXPECT_EQ(label, "1");
    unbindAll();
    EXPECT_EQ(labCodeFor.value(), "0");
    EXPECT_FALSE(labCodeFor.isBound());
}
