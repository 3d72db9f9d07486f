// Lets exceptions be caught in a host that has MinGW's shared runtime loaded.
//
// The compiler's start-up code then hands this module's unwind tables to that library, although it is the
// unwinder linked in here that needs them. Finding none, it would abort the process at the first throw.
#include <cstring>
#include <span>

#include "platform/dshow/ClassFactory.h"

extern "C" void __register_frame(void* tables);
extern "C" void __deregister_frame(void* tables);

namespace framclip {
namespace {

// Null when the module has no such section. Only the first eight characters of a name count.
void* SectionNamed(const char* name) {
    auto* const image = reinterpret_cast<BYTE*>(ThisModule());
    auto* const headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(image + reinterpret_cast<IMAGE_DOS_HEADER*>(image)->e_lfanew);
    for (const auto& section :
         std::span(IMAGE_FIRST_SECTION(headers), headers->FileHeader.NumberOfSections)) {
        if (std::strncmp(reinterpret_cast<const char*>(section.Name), name, sizeof section.Name) == 0)
            return image + section.VirtualAddress;
    }
    return nullptr;
}

class UnwindTables {
public:
    UnwindTables() : FTables(GetModuleHandleW(L"libgcc_s_dw2-1.dll") ? SectionNamed(".eh_frame") : nullptr) {
        if (FTables)
            __register_frame(FTables);
    }
    ~UnwindTables() {
        if (FTables)
            __deregister_frame(FTables);
    }

private:
    void* const FTables;
};

const UnwindTables Registered;

}  // namespace
}  // namespace framclip
