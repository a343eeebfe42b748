/*
 * Keeps two panes on one region and one marked pixel by listening to both. A change in either pane
 * arrives as a callback and is passed to the other while m_coupled holds; that flag is worked out
 * anew whenever a picture changes or is replaced. The link refers to the panes without owning
 * them, and its destructor still calls them, so both must outlive it.
 */
#include "panes/PaneLink.h"

#include "panes/Pane.h"

namespace panes {

// The panes start uncoupled even if both already hold pictures of one size; a picture callback has
// to come first.
PaneLink::PaneLink(Pane& leader, Pane& follower) : m_leader(leader), m_follower(follower)
{
    m_leader.SetListener(this);
    m_follower.SetListener(this);
}

PaneLink::~PaneLink()
{
    m_leader.SetListener(nullptr);
    m_follower.SetListener(nullptr);
}

Pane& PaneLink::Other(const Pane& pane) const
{
    return &pane == &m_leader ? m_follower : m_leader;
}

void PaneLink::ZoomIn()
{
    // Only the leader is zoomed; a coupled follower gets the new view through ViewChanged, an
    // uncoupled one keeps its own.
    const PaneView& view = m_leader.View();
    m_leader.ZoomIn({view.PaneWidth() / 2.0, view.PaneHeight() / 2.0});
}

void PaneLink::ZoomOut()
{
    const PaneView& view = m_leader.View();
    m_leader.ZoomOut({view.PaneWidth() / 2.0, view.PaneHeight() / 2.0});
}

void PaneLink::ShowWhole()
{
    // Both are told directly, because an uncoupled follower would not hear of the leader's change.
    m_leader.ShowWhole();
    m_follower.ShowWhole();
}

void PaneLink::ShowActualPixels(const Pane* menuPane)
{
    ViewPoint at;
    // A null menuPane matches neither pane, so the search goes on to the pointer.
    for (Pane* pane : {&m_leader, &m_follower})
        if (pane == menuPane && pane->ChosenPoint(at)) {
            pane->ShowActualPixels(at);
            return;
        }
    for (Pane* pane : {&m_leader, &m_follower})
        if (pane->PointerOver()) {
            pane->ShowActualPixels(pane->PointerAt());
            return;
        }
    const PaneView& view = m_leader.View();
    m_leader.ShowActualPixels({view.PaneWidth() / 2.0, view.PaneHeight() / 2.0});
}

void PaneLink::SetFitMode(FitMode mode)
{
    m_fit = mode;
    m_leader.SetFitMode(mode);
    m_follower.SetFitMode(mode);
}

// A new opened picture starts over; a new result of its size joins its view.
void PaneLink::PictureChanged(Pane& pane)
{
    if (&pane == &m_leader) {
        // Cleared before the resets, so that a view change reported during them is not passed on.
        m_coupled = false;
        m_leader.ResetView();
        m_follower.ResetView();
        return;
    }
    const picture::Picture& leader = m_leader.Shown();
    const picture::Picture& follower = m_follower.Shown();
    // Equal sizes make pixel (x, y) the same place in both pictures; a 320 × 240 result of a 640 ×
    // 480 picture stays on its own.
    m_coupled = !leader.IsNull() && !follower.IsNull() && leader.Width() == follower.Width() &&
                leader.Height() == follower.Height();
    if (m_coupled)
        m_follower.FollowView(m_leader.View());
}

void PaneLink::PictureReplaced(Pane& pane)
{
    const picture::Picture& leader = m_leader.Shown();
    const picture::Picture& follower = m_follower.Shown();
    m_coupled = !leader.IsNull() && !follower.IsNull() && leader.Width() == follower.Width() &&
                leader.Height() == follower.Height();
    // Here the pane with the replaced picture leads, whichever it is, so its zoom is kept and the
    // other one adjusts.
    if (m_coupled)
        Other(pane).FollowView(pane.View());
}

void PaneLink::ViewChanged(Pane& source)
{
    if (m_coupled)
        Other(source).FollowView(source.View());
}

// The pixel under the pointer is marked in both panes while they are coupled; the readout
// stands in the pane under the pointer.
void PaneLink::PointerChanged()
{
    Pane* pointed = m_leader.PointerOver()     ? &m_leader
                    : m_follower.PointerOver() ? &m_follower
                                               : nullptr;
    int x = 0, y = 0;
    // Without a pointed pane, PointedPixel is not called and both panes lose mark and readout.
    const bool onPixel = pointed && pointed->PointedPixel(x, y);
    for (Pane* pane : {&m_leader, &m_follower}) {
        const bool marked = onPixel && (pane == pointed || m_coupled);
        pane->SetMark(marked, x, y, pane != pointed);
        if (pane != pointed || !onPixel || !m_readoutText) {
            pane->SetReadout({});
            continue;
        }
        const bool overLeader = pane == &m_leader;
        // The flags tell which pictures have this pixel: over an uncoupled follower at (10, 20)
        // the request is {10, 20, false, true}; coupled, both are true.
        pane->SetReadout(m_readoutText({x, y, overLeader || m_coupled, !overLeader || m_coupled}));
    }
}

} // namespace panes
