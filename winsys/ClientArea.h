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

    // The control follows the entry's percentages from its rectangle 'initial'.
    void Follow(QWidget* control, QRect initial, const res::LayoutEntry& entry);
    QSize TemplateSize() const { return m_templateSize; }

    QSize sizeHint() const override { return m_templateSize; }
    QSize minimumSizeHint() const override { return m_templateSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Follower
    {
        QWidget* control;
        QRect initial;
        res::LayoutEntry entry;
    };

    void Place(const Follower& follower, QSize change) const;

    QSize m_templateSize;
    std::vector<Follower> m_followers;
};

} // namespace winsys
