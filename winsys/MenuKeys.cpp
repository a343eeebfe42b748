#include "winsys/MenuKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace winsys {
namespace {

// The application's style, with Alt alone leading to the menu bar as on other desktops.
class AltKeyStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // Some styles highlight a title only while its menu is open; one reached by the keys must
    // show too, or the user cannot see where the arrows are.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget &&
            widget->hasFocus()) {
            QStyleOptionMenuItem shown(*item);
            shown.state |= State_Sunken;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// One for every menu bar, owned by the application: a widget does not own its style, and a
// bar must not outlive the style it refers to.
QStyle* MenuBarStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new AltKeyStyle(QApplication::style()->objectName());
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// The key sequence of Alt pressed and released alone, as the menu bar watches it in its window.
void TapAlt(QWidget& window)
{
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&window, &release);
}

// Leaving the bar hands the keyboard back to the control that had it. Qt forgets that control
// once a menu has been open, and the bar would keep the focus, swallowing Esc.
class KeyboardMenuBar : public QMenuBar
{
public:
    explicit KeyboardMenuBar(QWidget& owner) : QMenuBar(&owner)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (now == this && old && old != this && old->window() == window())
                m_before = old;
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        QMenuBar::keyPressEvent(event);
        if (hasFocus() && !activeAction() && m_before)
            m_before->setFocus(Qt::MenuBarFocusReason);
    }

private:
    QPointer<QWidget> m_before;
};

} // namespace

// Alt alone, and F10 as on other desktops, highlight the first title; the arrows move, Enter
// or Down opens, Esc steps back out. The menu bar takes Esc while it is active, so the key does
// not reach the window and end the program.
QMenuBar* CreateKeyboardMenuBar(QWidget& window)
{
    auto* bar = new KeyboardMenuBar(window);
    bar->setStyle(MenuBarStyle());
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar, [&window, bar] {
        if (!bar->hasFocus())
            TapAlt(window);
    });
    return bar;
}

} // namespace winsys
