// A window's size and place kept in the settings when it is hidden, and given back to the
// next window of that name.
#include "winsys/WindowPlacement.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowPlacement : public testing::Test
{
protected:
    WindowPlacement()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("LumivexPlacementTest"));
        QCoreApplication::setApplicationName(QStringLiteral("Lumivex"));
        // Sends the user-scope settings into the temporary folder, so the tests neither read nor
        // change the real settings of whoever runs them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir.File("config")));
    }
    ~WindowPlacement() override
    {
        // The names are global to the process; clearing them keeps them from reaching tests that
        // run later.
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
    }

    testsupport::TempDir dir;
};

TEST_F(WindowPlacement, NextWindowOfTheNameOpensWhereTheLastWasHidden)
{
    QRect left;
    {
        QWidget first;
        winsys::KeepPlacement(first, "probe");
        first.setGeometry(30, 40, 320, 210);
        first.show();
        // Moved and resized after showing, so the kept values must be those at the time of hiding,
        // not the 320 x 210 set first.
        first.move(50, 70);
        first.resize(300, 200);
        // Read back rather than assumed, as the window system may place the window elsewhere.
        left = first.geometry();
        first.hide();
    }
    QWidget next;
    winsys::KeepPlacement(next, "probe");
    next.show();
    EXPECT_EQ(next.geometry(), left);
    EXPECT_EQ(next.size(), QSize(300, 200));

    QWidget other;
    other.resize(123, 45);
    winsys::KeepPlacement(other, "another");
    EXPECT_EQ(other.size(), QSize(123, 45)); // nothing kept under that name
}

TEST_F(WindowPlacement, NothingIsKeptBeforeTheOrganisationIsNamed)
{
    QCoreApplication::setOrganizationName(QString());
    {
        QWidget first;
        winsys::KeepPlacement(first, "unnamed");
        first.setGeometry(30, 40, 222, 111);
        first.show();
        first.hide();
    }
    // Named again before the second window, so its lookup runs with a name set. It must keep its
    // own 80 x 60, not take the 222 x 111 of the first.
    QCoreApplication::setOrganizationName(QStringLiteral("LumivexPlacementTest"));
    QWidget next;
    next.resize(80, 60);
    winsys::KeepPlacement(next, "unnamed");
    EXPECT_EQ(next.size(), QSize(80, 60));
}

} // namespace
