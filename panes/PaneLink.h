// Two panes as one magnifier: the opened picture (the leader) and the last result (the
// follower). While the follower shows a result of the leader's size, both show the same
// region and mark the same pixel; a new picture in the leader returns both to the whole view
// and leaves the follower on its own until the next result.
#pragma once

#include "panes/Pane.h"
#include "panes/PaneView.h"

#include <functional>
#include <string>

namespace panes {

// What the readout is asked for: a pixel, and which of the two pictures it belongs to.
struct ReadoutRequest
{
    int x = 0;
    int y = 0;
    bool source = false;
    bool result = false;
};

class PaneLink : public PaneListener
{
public:
    using ReadoutText = std::function<std::string(const ReadoutRequest&)>;

    PaneLink(Pane& leader, Pane& follower);
    ~PaneLink();
    PaneLink(const PaneLink&) = delete;
    PaneLink& operator=(const PaneLink&) = delete;

    // The text of the readout at the pointer; without one there is no readout.
    void SetReadoutText(ReadoutText text) { m_readoutText = std::move(text); }
    bool IsCoupled() const { return m_coupled; }

    // The keys of the main window: zoom around the panes' centres, back to the whole view.
    void ZoomIn();
    void ZoomOut();
    void ShowWhole();
    // One picture pixel per device pixel: around the point where the menu of 'menuPane'
    // opened, else around the pointer over either pane, else around the centre.
    void ShowActualPixels(const Pane* menuPane = nullptr);
    // How both whole views fit their pictures.
    void SetFitMode(FitMode mode);
    FitMode Fit() const { return m_fit; }

    // From the panes.
    void PictureChanged(Pane& pane) override;
    // The pane's picture was replaced in its view (Pane::Adopt): no view starts over.
    void PictureReplaced(Pane& pane) override;
    void ViewChanged(Pane& source) override;
    void PointerChanged() override;

private:
    Pane& Other(const Pane& pane) const;

    Pane& m_leader;
    Pane& m_follower;
    bool m_coupled = false;
    FitMode m_fit = FitMode::Stretch;
    ReadoutText m_readoutText;
};

} // namespace panes
