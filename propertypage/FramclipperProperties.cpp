#include "propertypage/FramclipperProperties.h"

#include <optional>

#include "platform/dshow/PropertyPage.h"
#include "propertypage/PageWindow.h"
#include "propertypage/Resources.h"
#include "propertypage/SettingsExchange.h"

namespace framclip {
namespace {

constexpr wchar_t Caption[] = L"Framclip Configuration";

class TFramclipperPropertiesForm final : public TFormPropertyPage, private PageEvents {
public:
    explicit TFramclipperPropertiesForm(IUnknown* outer) : TFormPropertyPage(outer, Caption, IDD_Page) {}

private:
    HRESULT OnConnect(IUnknown& object) override {
        const auto filter = Query<IFramclipper>(&object);
        if (!filter) {
            OnDisconnect();
            return E_FAIL;
        }
        FStatus.clear();
        LoadSettings(FExchange.emplace(filter).Known());
        return S_OK;
    }

    HRESULT OnDisconnect() override {
        FExchange.reset();
        FStatus.clear();
        LoadSettings({});
        return S_OK;
    }

    HRESULT OnApplyChanges() override {
        if (!FExchange)
            return S_OK;
        // The filter may handle messages while it reconnects. The page holds back a deactivation or a
        // disconnection asked for meanwhile, so that the exchange and the window outlive the call.
        const ApplyOutcome outcome = FExchange->Apply(FSettings);
        FStatus = outcome.Status;
        if (FWindow)
            FWindow->ShowApplied(FStatus);
        return outcome.Result;
    }

    Dialog& OnActivate(HWND parent) override {
        FWindow.emplace(parent, FSettings, static_cast<PageEvents&>(*this));
        ShowAll();
        return *FWindow;
    }

    void OnDeactivate() override { FWindow.reset(); }

    void SettingsEdited() override { SetPageDirty(); }

    void PresetClick(Preset preset) override { LoadSettings(PresetSettings(preset)); }

    void SaveGraphClick(HWND owner) override {
        if (!FExchange)
            return;
        // The host's messages go on while the dialogs are up, and it may let go of the page meanwhile.
        const ComPtr<IPropertyPage> page = this;
        const ComPtr<IFramclipper> filter = FExchange->Filter();
        SaveGraphInteractively(owner, *filter.Get());
    }

    void LoadSettings(const PageSettings& settings) {
        FSettings = settings;
        FMediaInfo = FExchange ? ReadMediaInfo(*FExchange->Filter().Get()) : MediaInfo();
        ShowAll();
    }

    void ShowAll() {
        if (!FWindow)
            return;
        FWindow->ShowContent(FMediaInfo);
        FWindow->ShowStatus(FStatus);
    }

    std::optional<SettingsExchange> FExchange;  // While connected.
    PageSettings FSettings;                     // As the user left them.
    MediaInfo FMediaInfo;
    std::wstring FStatus;
    std::optional<PageWindow> FWindow;  // While active.
};

}  // namespace

const FactoryTemplate PropertyPageTemplate = {
    Caption, &CLSID_FramclipperPropertyPage,
    [](IUnknown* outer) -> TBCUnknown* { return new TFramclipperPropertiesForm(outer); }};

}  // namespace framclip
