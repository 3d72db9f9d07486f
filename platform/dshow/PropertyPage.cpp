#include "platform/dshow/PropertyPage.h"

#include <olectl.h>

namespace framclip {

STDMETHODIMP TFormPropertyPage::SetPageSite(IPropertyPageSite* site) {
    FSite = site;
    return S_OK;
}

STDMETHODIMP TFormPropertyPage::Activate(HWND parent, LPCRECT place, BOOL) {
    if (!place)
        return E_POINTER;
    if (FActive)
        return E_UNEXPECTED;
    return Guarded([&] {
        FActive = &OnActivate(parent);
        FWineFrame.emplace(*this, parent);
        Move(place);
        // Not every frame calls Show.
        return Show(SW_SHOW);
    });
}

STDMETHODIMP TFormPropertyPage::Deactivate() {
    if (!FActive)
        return E_UNEXPECTED;
    FActive = nullptr;
    FWineFrame.reset();
    return Guarded([&] {
        OnDeactivate();
        return S_OK;
    });
}

STDMETHODIMP TFormPropertyPage::GetPageInfo(PROPPAGEINFO* info) {
    if (!info)
        return E_POINTER;
    *info = {};
    info->cb = sizeof *info;
    return Guarded([&] {
        // Only a real window tells what dialog units come to with this screen's font.
        RECT area = {};
        GetClientRect(Dialog(FResourceId, GetDesktopWindow()).Window(), &area);
        info->size = {area.right, area.bottom};

        return HandOutText(FCaption, &info->pszTitle);
    });
}

STDMETHODIMP TFormPropertyPage::SetObjects(ULONG count, IUnknown** objects) {
    if (count > 1)
        return E_UNEXPECTED;
    if (count == 1 && !(objects && objects[0]))
        return E_POINTER;
    FObjectSet = count == 1;
    FDirty = false;
    return Guarded([&] { return FObjectSet ? OnConnect(*objects[0]) : OnDisconnect(); });
}

STDMETHODIMP TFormPropertyPage::Show(UINT command) {
    if (!FActive)
        return E_UNEXPECTED;
    if (command != SW_SHOW && command != SW_SHOWNORMAL && command != SW_HIDE)
        return E_INVALIDARG;
    ShowWindow(FActive->Window(), command);
    return S_OK;
}

STDMETHODIMP TFormPropertyPage::Move(LPCRECT place) {
    if (!place)
        return E_POINTER;
    if (!FActive)
        return E_UNEXPECTED;
    MoveWindow(FActive->Window(), place->left, place->top, place->right - place->left,
               place->bottom - place->top, TRUE);
    return S_OK;
}

STDMETHODIMP TFormPropertyPage::Apply() {
    if (!FObjectSet || !FSite)
        return E_UNEXPECTED;
    if (!FDirty)
        return S_OK;
    const HRESULT result = Guarded([&] { return OnApplyChanges(); });
    // A success code other than S_OK, such as S_FALSE, did not apply everything either.
    FDirty = result != S_OK;
    return result;
}

void TFormPropertyPage::SetPageDirty() {
    FDirty = true;
    if (FWineFrame)
        FWineFrame->EnableApply();
    if (FSite)
        FSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}

}  // namespace framclip
