// The two subtitle filters that this one works with: ffdshow and DirectVobSub.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dshow/Com.h"

namespace framclip {

inline constexpr CLSID FFDShowCLSID = {
    0x04FE9017, 0xF873, 0x410E, {0x87, 0x1E, 0xAB, 0x91, 0x66, 0x1A, 0x4E, 0xF7}};
inline constexpr CLSID VobSubCLSID = {
    0x93A22E7A, 0x5091, 0x45EF, {0xBA, 0x61, 0x6D, 0xA2, 0x61, 0x56, 0xA5, 0xD0}};
inline constexpr CLSID VobSubAutoCLSID = {
    0x9852A670, 0xF845, 0x491B, {0x9B, 0xE6, 0xEB, 0xD8, 0x41, 0xB8, 0xA6, 0x13}};

// The classes that each is known by. The first is the one to load.
inline constexpr std::array FFDShowClasses{FFDShowCLSID};
inline constexpr std::array VobSubClasses{VobSubCLSID, VobSubAutoCLSID};

// Both interfaces are declared only as far as they are used. A method named after its slot is there to
// hold the place, and must never be called.

struct IffDecoder : IUnknown {
    STDMETHOD(Slot1)() = 0;
    STDMETHOD(Slot2)() = 0;
    STDMETHOD(PutParameter)(std::uint32_t parameter, int value) = 0;
};

struct IVobSubPlacement : IUnknown {
    STDMETHOD(Slot1)() = 0;
    STDMETHOD(Slot2)() = 0;
    STDMETHOD(Slot3)() = 0;
    STDMETHOD(Slot4)() = 0;
    STDMETHOD(Slot5)() = 0;
    STDMETHOD(Slot6)() = 0;
    STDMETHOD(Slot7)() = 0;
    STDMETHOD(Slot8)() = 0;
    STDMETHOD(Slot9)() = 0;
    STDMETHOD(Slot10)() = 0;
    STDMETHOD(GetPlacement)(BOOL* overrides, int* xPercent, int* yPercent) = 0;
    STDMETHOD(PutPlacement)(BOOL overrides, int xPercent, int yPercent) = 0;
};

}  // namespace framclip

__CRT_UUID_DECL(framclip::IffDecoder, 0x00F99063, 0x70D5, 0x4BCC, 0x9D, 0x88, 0x38, 0x01, 0xF3, 0xE3, 0x88,
                0x1B)
__CRT_UUID_DECL(framclip::IVobSubPlacement, 0xAB52FC9C, 0x2415, 0x4DCA, 0xBC, 0x1C, 0x8D, 0xCC, 0x2E, 0xAE,
                0x81, 0x50)
