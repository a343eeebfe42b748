// A picture pane: a black-framed control that keeps the picture last drawn into it and
// repaints it, stretched to the whole client area, whenever the window system asks.
#pragma once

#include "Picture.h"

namespace winsys {

class PaneWidget;

class Pane
{
public:
    Pane();
    ~Pane();
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    // Shows the picture, stretched to the pane (both axes), smoothly scaled; a picture with
    // alpha is blended over the pane's background. A null picture leaves the pane as it was.
    void Draw(const Picture& picture);
    // Forgets the picture: the pane shows its frame only.
    void Clear();
    // What the pane shows; null before anything was drawn and after Clear().
    const Picture& Shown() const { return m_picture; }

    bool IsAttached() const { return m_widget != nullptr; }
    int ClientWidth() const;
    int ClientHeight() const;

    void Attach(PaneWidget* widget); // by the data exchange
    void Detach();

private:
    Picture m_picture;
    PaneWidget* m_widget = nullptr;
};

} // namespace winsys
