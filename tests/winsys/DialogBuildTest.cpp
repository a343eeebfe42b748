// Dialog windows built from the templates: sizes, controls, fonts, menu and layout.
#include "tests/support/ModalDriver.h"

#include "panes/PaneWidget.h"
#include "panes/PaneControl.h"
#include "res/Templates.h"
#include "res/resource.h"
#include "winsys/ClientArea.h"
#include "winsys/Dialog.h"
#include "winsys/DialogWindow.h"

#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The black frames are panes, as the application registers them.
[[maybe_unused]] const bool kPanesRegistered = (panes::RegisterPaneControls(), true);

using winsys::DialogWindow;

// Dialog units to pixels as the platform defines them, computed apart from winsys.
struct Units
{
    // The average letter width and the height of the font, in pixels. A horizontal dialog unit is
    // a quarter of the first, a vertical one an eighth of the second.
    int baseX, baseY;

    explicit Units(const QFont& font)
    {
        const QFontMetrics metrics(font);
        const int alphabet = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // The average over 52 letters, rounded to the nearest pixel in integers. A width of 364
        // gives (14 + 1) / 2 = 7, and 390 gives (15 + 1) / 2 = 8 for an average of 7.5.
        baseX = (alphabet / 26 + 1) / 2;
        baseY = metrics.height();
    }
    // Rounds to the nearest pixel instead of truncating: with baseX 7, 5 units are 35 / 4 = 8.75
    // and become 9.
    int X(int v) const { return static_cast<int>(std::lround(double(v) * baseX / 4)); }
    int Y(int v) const { return static_cast<int>(std::lround(double(v) * baseY / 8)); }
    QRect Rect(const res::ControlTemplate& c) const
    {
        // The size is converted by itself, not as the distance between two rounded edges. With
        // baseX 7, x 3 and w 3 give 5 + 5 = 10 for the right edge, whereas X(6) would be 11.
        return QRect(X(c.x), Y(c.y), X(c.w), Y(c.h));
    }
};

// Names a built widget in the same words that the overload below uses for a template's control
// kind, so the two can be compared as strings.
std::string KindOf(QWidget* w)
{
    if (qobject_cast<panes::PaneWidget*>(w))
        return "pane";
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->isDefault() ? "default button" : "button";
    if (qobject_cast<QLabel*>(w))
        return "label";
    if (qobject_cast<QLineEdit*>(w))
        return "edit";
    if (qobject_cast<QSlider*>(w))
        return "slider";
    // Differs from the empty string that the other overload returns for an unknown kind, so two
    // unknown kinds do not count as equal.
    return "?";
}

std::string KindOf(res::ControlKind kind)
{
    switch (kind) {
    case res::ControlKind::BlackFrame:
        return "pane";
    case res::ControlKind::PushButton:
        return "button";
    case res::ControlKind::DefPushButton:
        return "default button";
    case res::ControlKind::Label:
        return "label";
    case res::ControlKind::Edit:
        return "edit";
    case res::ControlKind::Slider:
        return "slider";
    }
    return "";
}

QString TextOf(QWidget* w)
{
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    // Panes and sliders have no text. A null QString equals an empty one, so they match a template
    // text that is null or empty.
    return QString();
}

// Builds a fresh window for each template id. The owner is declared before the window, which is
// constructed from it, so it is made first and destroyed last. The ids must be known to
// FindDialog, because its result is dereferenced unchecked.
class EachTemplate : public testing::TestWithParam<int>
{
protected:
    const res::DialogTemplate& Template() const { return *res::FindDialog(GetParam()); }
    winsys::Dialog m_owner{GetParam()};
    DialogWindow m_window{m_owner, *res::FindDialog(GetParam())};
};

TEST_P(EachTemplate, ControlsSitWhereTheTemplateSaysInTheFontsDialogUnits)
{
    const Units units(m_window.font());
    EXPECT_GT(units.baseX, 0);
    EXPECT_GT(units.baseY, 0);
    // The window has not been shown yet, so the full template size is expected here. Showing it on
    // a small screen may shrink it.
    EXPECT_EQ(m_window.Client()->size(), QSize(units.X(Template().w), units.Y(Template().h)));

    const std::vector<QWidget*> controls = m_window.Controls();
    // Stops on a different count, because the loop uses one index for both the widgets and the
    // template's entries.
    ASSERT_EQ(controls.size(), Template().controlCount);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const res::ControlTemplate& c = Template().controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(c.id));
        EXPECT_EQ(controls[i]->geometry(), units.Rect(c));
        EXPECT_EQ(controls[i]->parentWidget(), m_window.Client());
        EXPECT_EQ(KindOf(controls[i]), KindOf(c.kind));
        EXPECT_EQ(TextOf(controls[i]), QString::fromUtf8(c.text));
    }
}

TEST_P(EachTemplate, CaptionAndAChineseFontAtTheTemplatesSize)
{
    EXPECT_EQ(m_window.windowTitle(), QString::fromUtf8(Template().caption));
    EXPECT_EQ(m_window.font().pointSize(), Template().font.pointSize);
    EXPECT_TRUE(QFontMetrics(m_window.font()).inFontUcs4(U'图'));
    // QFontInfo tells which font is really in use, whereas the widget's font only tells which was
    // asked for, so a silent substitution is caught here.
    EXPECT_EQ(QFontInfo(m_window.font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
}

TEST_P(EachTemplate, TabOrderIsTemplateOrder)
{
    std::vector<QWidget*> expected;
    for (QWidget* w : m_window.Controls())
        if (w->focusPolicy() & Qt::TabFocus)
            expected.push_back(w);
    // The walk below starts from the first of these controls, so there must be at least one.
    ASSERT_FALSE(expected.empty());
    std::vector<QWidget*> chain{expected.front()};
    // The focus chain is a ring, so the walk ends when it comes back to its start. It also passes
    // through widgets that are not controls of the template, and only direct children of the
    // client area that take the Tab key are kept.
    for (QWidget* w = expected.front()->nextInFocusChain(); w != expected.front();
         w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && w->parentWidget() == m_window.Client())
            chain.push_back(w);
    EXPECT_EQ(chain, expected);
}

TEST_P(EachTemplate, OnlyTheMainDialogCanBeResizedAndNoneMinimised)
{
    m_window.show();
    testsupport::Settle();
    const Qt::WindowFlags flags = m_window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // A window with a sizing border must have room to grow beyond its present width. The others
    // are fixed by equal minimum and maximum sizes, and their client area fills the whole window.
    if (Template().sizingBorder) {
        EXPECT_GE(m_window.minimumHeight(), m_window.Client()->height());
        EXPECT_GT(m_window.maximumWidth(), m_window.width());
    } else {
        EXPECT_EQ(m_window.minimumSize(), m_window.maximumSize());
        EXPECT_EQ(m_window.size(), m_window.Client()->size());
    }
    m_window.hide();
}

INSTANTIATE_TEST_SUITE_P(Templates, EachTemplate,
                         testing::Values(IDD_MAIN_DIALOG, IDD_LINEAR_TRANSFORM, IDD_LOG_TRANSFORM,
                                         IDD_GAMMA_TRANSFORM, IDD_PARAMETER_INPUT));

// The menu bar read back into the template's notation.
void Flatten(const QList<QAction*>& actions, std::vector<res::MenuEntry>& out,
             std::vector<QByteArray>& texts)
{
    // Walks the menus depth first. A popup is written before its entries and closed by an End
    // entry after them, so a popup with two items becomes Popup, Item, Item, End.
    for (QAction* action : actions) {
        texts.push_back(action->text().toUtf8());
        EXPECT_TRUE(action->isEnabled()) << texts.back().constData();
        if (QMenu* menu = action->menu()) {
            // The entry keeps a pointer into the byte array held by 'texts', not a copy, so
            // 'texts' must live at least as long as the entries.
            out.push_back({res::MenuTag::Popup, texts.back().constData(), 0});
            Flatten(menu->actions(), out, texts);
            out.push_back({res::MenuTag::End, nullptr, 0});
        } else {
            out.push_back({res::MenuTag::Item, texts.back().constData(), action->data().toInt()});
        }
    }
}

TEST(MainMenu, EqualsTheResourceTableAndSitsAboveTheClientArea)
{
    winsys::Dialog owner(IDD_MAIN_DIALOG);
    DialogWindow window(owner, *res::FindDialog(IDD_MAIN_DIALOG));
    QMenuBar* bar = window.MenuBar();
    ASSERT_NE(bar, nullptr);

    std::vector<res::MenuEntry> built;
    std::vector<QByteArray> texts;
    texts.reserve(100);
    Flatten(bar->actions(), built, texts);
    const res::MenuTemplate& menu = *res::FindMenu(IDR_MAIN_MENU);
    ASSERT_EQ(built.size(), menu.entryCount);
    for (std::size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(built[i].tag, menu.entries[i].tag);
        EXPECT_EQ(built[i].command, menu.entries[i].command);
        // Entries without a text in the table are compared by tag and command only.
        if (menu.entries[i].text) {
            EXPECT_STREQ(built[i].text, menu.entries[i].text);
        }
    }

    // The item without a command stays where it was, before the steps' menu.
    const QList<QAction*> titles = bar->actions();
    // Guards the index below, which takes the last title but one.
    ASSERT_GE(titles.size(), 2);
    QAction* edges = titles[titles.size() - 2];
    EXPECT_EQ(edges->text(), QStringLiteral("边缘检测"));
    EXPECT_EQ(edges->menu(), nullptr);
    EXPECT_EQ(edges->data().toInt(), 0);
    EXPECT_EQ(titles.back()->text(), QStringLiteral("实验步骤"));
    EXPECT_NE(titles.back()->menu(), nullptr);

    window.show();
    testsupport::Settle();
    // QRect's bottom is the last row inside it: a bar of height 20 at the top ends at 19, and the
    // client area may begin at 20. The heights must also add up, so there is no gap between the
    // two.
    EXPECT_LE(bar->geometry().bottom(), window.Client()->geometry().top());
    EXPECT_EQ(window.height(), bar->height() + window.Client()->height());
    window.hide();
}

TEST(ParameterDialog, HasNoMenu)
{
    winsys::Dialog owner(IDD_PARAMETER_INPUT);
    DialogWindow window(owner, *res::FindDialog(IDD_PARAMETER_INPUT));
    EXPECT_EQ(window.MenuBar(), nullptr);
    // Asking for an id that the template does not have gives null rather than another control.
    EXPECT_EQ(window.Control(IDC_EDIT_PARAM2), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(window.Control(IDC_EDIT_PARAM1)), nullptr);
}

// Resizing the main window by (dx, dy) pixels of client area.
class MainLayout : public testing::TestWithParam<QSize>
{
protected:
    winsys::Dialog m_owner{IDD_MAIN_DIALOG};
    DialogWindow m_window{m_owner, *res::FindDialog(IDD_MAIN_DIALOG)};
};

TEST_P(MainLayout, ControlsMoveAndGrowByTheirPercentagesOfTheChange)
{
    m_window.show();
    testsupport::Settle();
    // From the template's size, which the small offscreen screen does not give at first.
    const QSize templateSize = static_cast<winsys::ClientArea*>(m_window.Client())->TemplateSize();
    // Resizes the window by what the client area lacks, so the height of the menu bar is kept: a
    // client area 100 pixels too low makes the window 100 pixels higher.
    m_window.resize(m_window.size() + templateSize - m_window.Client()->size());
    testsupport::Settle();
    ASSERT_EQ(m_window.Client()->size(), templateSize);
    const std::vector<QWidget*> controls = m_window.Controls();
    std::vector<QRect> before;
    for (QWidget* w : controls)
        before.push_back(w->geometry());

    m_window.resize(m_window.size() + GetParam());
    testsupport::Settle();
    const QSize change = m_window.Client()->size() - templateSize;
    // The expected positions are computed from this change, so the test stops if the window did
    // not take the whole resize.
    ASSERT_EQ(change, GetParam());

    const res::DialogLayout& layout = *res::FindLayout(IDD_MAIN_DIALOG);
    ASSERT_EQ(layout.entryCount, controls.size());
    for (std::size_t i = 0; i < layout.entryCount; ++i) {
        const res::LayoutEntry& e = layout.entries[i];
        SCOPED_TRACE("control " + std::to_string(e.id));
        // Entries and controls are paired by index, so the layout table must list the controls in
        // the template's order.
        ASSERT_EQ(m_window.Control(e.id), controls[i]);
        const QRect& r = before[i];
        const int dx = change.width(), dy = change.height();
        // Multiplies before dividing, and the division drops the fraction: 37 pixels at 50 percent
        // give 1850 / 100 = 18, and 1 pixel at 50 percent gives 0. Dividing first would lose any
        // change under 100 pixels.
        EXPECT_EQ(controls[i]->geometry(),
                  QRect(r.x() + dx * e.moveX / 100, r.y() + dy * e.moveY / 100,
                        r.width() + dx * e.sizeX / 100, r.height() + dy * e.sizeY / 100));
    }

    m_window.resize(m_window.size() - GetParam());
    testsupport::Settle();
    // The pixels dropped by the rounding must not add up: after going out and back, each control
    // is exactly where it began.
    for (std::size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), before[i]) << "back at the template size";
    m_window.hide();
}

// Besides a round change, these cover odd numbers and a single pixel, where the rounding shows,
// and a change in one direction alone.
INSTANTIATE_TEST_SUITE_P(Changes, MainLayout,
                         testing::Values(QSize(200, 100), QSize(37, 13), QSize(1, 1), QSize(333, 0),
                                         QSize(0, 251)));

// The offscreen screen (800 x 600) is smaller than the template: the window's first and
// smallest size fit its available area with the layout scaled alike in both directions, the
// panes shrinking with it, the buttons keeping their size; all inside and apart.
TEST(MainLayout, FitsASmallScreenAndCannotShrinkBelowThat)
{
    winsys::Dialog owner(IDD_MAIN_DIALOG);
    DialogWindow window(owner, *res::FindDialog(IDD_MAIN_DIALOG));
    window.show();
    testsupport::Settle();
    const QSize available = window.screen()->availableGeometry().size();
    const auto* client = static_cast<winsys::ClientArea*>(window.Client());
    const QSize full = client->TemplateSize();
    // On a screen as wide as the template nothing would have to shrink and the checks below would
    // prove little.
    ASSERT_GT(full.width(), available.width()) << "the screen is not small";
    EXPECT_LE(window.width(), available.width());
    EXPECT_LE(window.height(), available.height());
    // Taken from the width and then required of the height too, within 0.01, so the picture areas
    // keep their proportions.
    const double scale = double(client->width()) / full.width();
    EXPECT_NEAR(double(client->height()) / full.height(), scale, 0.01);

    const res::DialogTemplate& dialog = *res::FindDialog(IDD_MAIN_DIALOG);
    std::vector<QRect> placed;
    for (std::size_t i = 0; i < dialog.controlCount; ++i) {
        const res::ControlTemplate& control = dialog.controls[i];
        SCOPED_TRACE("control " + std::to_string(control.id));
        const QRect r = window.Units().Rect(control);
        placed.push_back(window.Control(control.id)->geometry());
        const QRect& p = placed.back();
        EXPECT_TRUE(client->rect().contains(p)) << "outside the client";
        if (control.id == IDC_PICTURE_SRC || control.id == IDC_PICTURE_DST) {
            // Position and size both shrink: at a scale of 0.8, a pane at 50 with a width of 400
            // is expected at 40 with a width of 320. The tolerance of 1.5 pixels leaves room for
            // rounding.
            EXPECT_NEAR(p.x(), r.x() * scale, 1.5);
            EXPECT_NEAR(p.y(), r.y() * scale, 1.5);
            EXPECT_NEAR(p.width(), r.width() * scale, 1.5);
            EXPECT_NEAR(p.height(), r.height() * scale, 1.5);
        } else {
            // The other controls keep their full size, so it is their centre that follows the
            // scale and not their corner.
            EXPECT_EQ(p.size(), r.size());
            EXPECT_NEAR(p.center().x(), r.center().x() * scale, 1.5);
            EXPECT_NEAR(p.center().y(), r.center().y() * scale, 1.5);
        }
    }
    // Compares each pair once. Controls that keep their size while the distances shrink could
    // otherwise run into each other.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " meets " << j;
    // Exact, because the tolerance above would let the two panes differ by a pixel or more.
    EXPECT_EQ(window.Control(IDC_PICTURE_SRC)->size(), window.Control(IDC_PICTURE_DST)->size());

    const QSize first = window.size();
    // Asks for less than the first size in both directions. The window's minimum must hold it at
    // exactly that size.
    window.resize(first - QSize(300, 200));
    testsupport::Settle();
    EXPECT_EQ(window.size(), first);
    window.hide();
}

} // namespace
