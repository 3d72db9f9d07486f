/*
 * Enters COM classes in the registry and their filters in the filter mapper, and takes both out
 * again. RegisterServer and UnregisterServer each pass a step to ForEachClass, which runs it on
 * class after class with one shared mapper. A class without a Filter touches only the registry.
 * Registering writes the class key before the mapper entry, and unregistering goes the other way
 * round.
 */
#include "platform/dshow/Registration.h"

#include "platform/dshow/Apartment.h"

namespace framclip {
namespace {

std::wstring ClassKey(const FactoryTemplate& classTemplate) {
    return L"CLSID\\" + RegistryForm(*classTemplate.ClassId);
}

HRESULT WriteClassKey(const FactoryTemplate& classTemplate) {
    const std::wstring key = ClassKey(classTemplate);
    const std::wstring server = key + L"\\InprocServer32";
    // Key refers to the two strings above, which outlive the table. A null Name stands for the
    // key's default value.
    const struct {
        const std::wstring& Key;
        const wchar_t* Name;
        std::wstring Text;
    } values[] = {
        {key, nullptr, classTemplate.Name},
        {server, nullptr, ThisModulePath()},
        {server, L"ThreadingModel", L"Both"},
    };
    for (const auto& value : values) {
        // The size is in bytes and includes the terminating null: "Both" takes (4 + 1) * 2 = 10.
        const LSTATUS status = RegSetKeyValueW(HKEY_CLASSES_ROOT, value.Key.c_str(), value.Name, REG_SZ,
                                               value.Text.c_str(), (value.Text.size() + 1) * sizeof(wchar_t));
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}

HRESULT AddToMapper(IFilterMapper2& mapper, const FactoryTemplate& classTemplate) {
    const FilterRegistration& filter = *classTemplate.Filter;
    REGFILTER2 entry{};
    // Version 1 selects the cPins and rgPins members of the structure's union.
    entry.dwVersion = 1;
    entry.dwMerit = filter.Merit;
    entry.cPins = filter.Pins.size();
    entry.rgPins = filter.Pins.data();
    return mapper.RegisterFilter(*classTemplate.ClassId, classTemplate.Name, nullptr, filter.Category,
                                 nullptr, &entry);
}

HRESULT Register(IFilterMapper2& mapper, const FactoryTemplate& classTemplate) {
    const HRESULT result = WriteClassKey(classTemplate);
    // The mapper is left alone when the class key could not be written.
    return SUCCEEDED(result) && classTemplate.Filter ? AddToMapper(mapper, classTemplate) : result;
}

HRESULT Unregister(IFilterMapper2& mapper, const FactoryTemplate& classTemplate) {
    const auto unlessMissing = [](HRESULT result) {
        return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : result;
    };
    const HRESULT entry = classTemplate.Filter
                              ? unlessMissing(mapper.UnregisterFilter(classTemplate.Filter->Category, nullptr,
                                                                      *classTemplate.ClassId))
                              : S_OK;
    // Done even if the mapper refused, so that one failure does not keep the other entry alive.
    // The mapper's failure is the one reported.
    const LSTATUS key = RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(classTemplate).c_str());
    // A missing key gives ERROR_FILE_NOT_FOUND, which becomes S_OK, so unregistering twice
    // succeeds.
    return FAILED(entry) ? entry : unlessMissing(HRESULT_FROM_WIN32(key));
}

// Returns the first failure, after trying every class.
HRESULT ForEachClass(FactoryTemplates templates, HRESULT (*step)(IFilterMapper2&, const FactoryTemplate&)) {
    return Guarded([&] {
        // Declared before the mapper, so that the mapper is released while the apartment still
        // exists.
        const ComApartment apartment;
        ComPtr<IFilterMapper2> mapper;
        HRESULT result = CreateInProcess(CLSID_FilterMapper2, mapper);
        // Without a mapper no class is tried, not even one that needs only its registry key.
        if (FAILED(result))
            return result;
        for (const FactoryTemplate* classTemplate : templates) {
            // Only a result that is still a success gets replaced: after S_OK, E_FAIL,
            // E_ACCESSDENIED the answer is E_FAIL.
            if (const HRESULT one = step(*mapper.Get(), *classTemplate); FAILED(one) && SUCCEEDED(result))
                result = one;
        }
        return result;
    });
}

}  // namespace

HRESULT RegisterServer(FactoryTemplates templates) {
    return ForEachClass(templates, Register);
}

HRESULT UnregisterServer(FactoryTemplates templates) {
    return ForEachClass(templates, Unregister);
}

}  // namespace framclip
