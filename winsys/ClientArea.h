// The client area of a dialog: holds its controls and moves and grows them, as the dialog's
// layout data says, when its size changes.
#pragma once

#include "res/Templates.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace winsys {

class ClientArea : public QWidget
{
public:
    // templateSize: the client size the control rectangles were laid out for, in pixels.
    ClientArea(QSize templateSize, QWidget* parent);

    // The control follows the entry's percentages from its rectangle 'initial' as the client
    // grows beyond the template; smaller, the layout scales (see FitInto).
    void Follow(QWidget* control, QRect initial, const res::LayoutEntry& entry);
    QSize TemplateSize() const { return m_templateSize; }

    // Makes the client's minimum and first size no larger than 'room' (the screen's area),
    // when the controls allow: the layout scaled alike in both directions, the controls that
    // grow with the client shrinking with it, the others keeping their size, each inside the
    // client and apart from its neighbours; never below half the template.
    void FitInto(QSize room);

    QSize sizeHint() const override { return m_fittedSize; }
    QSize minimumSizeHint() const override { return m_fittedSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Follower
    {
        QWidget* control;
        QRect initial;
        res::LayoutEntry entry;
    };

    QRect Placed(const Follower& follower, QSize size) const;
    bool KeepsApart(QSize size) const;

    QSize m_templateSize;
    QSize m_fittedSize;
    std::vector<Follower> m_followers;
};

} // namespace winsys
