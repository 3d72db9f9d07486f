// IPropertyPage for a form that edits one object.
#pragma once

#include <optional>

#include "platform/dshow/Dialog.h"
#include "platform/dshow/Unknown.h"
#include "platform/dshow/WineFrame.h"

namespace framclip {

// A frame may activate and deactivate a page any number of times, and apply it while it has no window,
// so a form keeps what the user entered outside its controls.
//
// SetObjects with one object answers what OnConnect answers, and the page has the object only if that is a
// success. Without one, or without a page site, Apply answers E_UNEXPECTED and leaves the page as dirty as it
// was.
//
// OnApplyChanges may deliver the messages sent to the thread while it waits, and the frame may call in
// again then.
// Until it returns, the page stays alive even if the frame lets go of it; a second Apply and SetObjects
// with an object answer E_UNEXPECTED, and a Deactivate or SetObjects(0, nullptr) answers S_OK and is
// carried out as the Apply returns, so that Activate is refused meanwhile. An edit made during the Apply
// keeps the page dirty.
class TFormPropertyPage : public Implements<TBCUnknown, IPropertyPage> {
public:
    STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
    STDMETHODIMP Activate(HWND parent, LPCRECT place, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(LPCRECT place) override;
    STDMETHODIMP IsPageDirty() override { return FDirty ? S_OK : S_FALSE; }
    STDMETHODIMP Apply() override;
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }
    // The frame's own dialog manager walks into the page, which stays a control parent.
    STDMETHODIMP TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

protected:
    // The page is as large as the dialog resource.
    TFormPropertyPage(IUnknown* outer, const wchar_t* caption, int resourceId)
        : Implements(outer), FCaption(caption), FResourceId(resourceId) {}

    // All of these may throw.
    virtual HRESULT OnConnect(IUnknown& object) = 0;
    virtual HRESULT OnDisconnect() = 0;
    // Called only while the page is dirty, which it stays unless this answers S_OK.
    virtual HRESULT OnApplyChanges() = 0;
    // Makes the form's window, which lives until OnDeactivate.
    virtual Dialog& OnActivate(HWND parent) = 0;
    virtual void OnDeactivate() = 0;

    void SetPageDirty();

private:
    // What was asked for during an Apply, and is done when it returns.
    void CarryOutHeld();

    const wchar_t* const FCaption;
    const int FResourceId;
    ComPtr<IPropertyPageSite> FSite;
    Dialog* FActive = nullptr;
    std::optional<WineFrame> FWineFrame;  // Listening while active.
    bool FObjectSet = false;
    bool FDirty = false;
    bool FApplying = false;
    bool FEditedWhileApplying = false;
    bool FDeactivationHeld = false;
    bool FDisconnectionHeld = false;
};

}  // namespace framclip
