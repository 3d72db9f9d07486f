/*
 * Keeps one table with a row for each numeric setting: its name, how it is stored, the range it
 * may have, and two functions that read and write the member as a double. Templates make these
 * functions and the usual storage kind from a member pointer, so most rows state little more than
 * a name and a range. A loaded value passes through the row, which narrows and checks it before
 * the settings are touched. Rows are found again by their getter, so no lookup depends on their
 * order.
 */
#include "filter/core/Settings.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace framclip {
namespace {

using S = FramclipperSettings;

constexpr double AnyInteger = std::numeric_limits<std::int32_t>::max();
constexpr double AnyFinite = std::numeric_limits<double>::max();
// The range test includes both ends, so the least positive double as a minimum keeps out zero and
// nothing above it.
constexpr double AboveZero = std::numeric_limits<double>::denorm_min();
constexpr double LargestAlignment = std::numeric_limits<std::int16_t>::max();
// The largest that the settings interface can take or give.
constexpr double LargestZoom = AnyInteger - 65536;

template <auto Member>
using TypeOf = std::remove_reference_t<decltype(std::declval<S&>().*Member)>;

// Load tests the range before it calls this, since converting a double that the target type cannot
// hold is undefined. A fraction is dropped for integers and enums.
template <auto Member>
void SetSetting(S& settings, double value) {
    using Type = TypeOf<Member>;
    if constexpr (std::is_enum_v<Type>)
        settings.*Member = static_cast<Type>(static_cast<int>(value));
    else
        settings.*Member = static_cast<Type>(value);
}

// There is nothing for the input to be the same as.
void SetPreferredInput(S& settings, double value) {
    // A 1 stands for SameAsInput and turns into 0, Automatic; 0 and 2 to 14 pass unchanged.
    SetSetting<&S::PreferredInput>(settings, value == 1 ? 0 : value);
}

// The test for bool has to come before the one for size, or a one-byte bool would be stored as a
// Byte.
template <class Type>
constexpr StoredAs UsualStorage = std::is_same_v<Type, bool>     ? StoredAs::Boolean
                                  : std::is_same_v<Type, double> ? StoredAs::Double
                                  : sizeof(Type) == 1            ? StoredAs::Byte
                                                                 : StoredAs::Integer;

template <auto Member>
constexpr SettingRow Row(const char* name, double min = -AnyInteger - 1, double max = AnyInteger,
                         StoredAs kind = UsualStorage<TypeOf<Member>>) {
    return {name, kind, min, max, GetSetting<Member>, SetSetting<Member>};
}

// The names are those of the registry values, so a row whose spelling changes no longer finds what
// was stored. Preferred Input is spelled out because it has its own setter; it keeps the usual
// getter, by which RowOf finds it.
constexpr SettingRow Rows[] = {
    Row<&S::Autoload>("Autoload"),
    Row<&S::AllowInterlacedVideo>("Allow Interlaced Video"),
    Row<&S::HandleDVD>("Handle DVD"),
    Row<&S::LoadFFDShow>("Load FFDShow"),
    Row<&S::LoadVobSub>("Load VobSub"),
    Row<&S::ForceCompatibility>("Force Compatibility"),
    Row<&S::ExactMatchInput>("Exact Match Input"),
    Row<&S::ExactMatchOutput>("Exact Match Output"),
    Row<&S::Crop>("Crop Type", 0, 2),
    Row<&S::AspectX>("Axpect X", AboveZero, AnyFinite),
    Row<&S::AspectY>("Axpect Y", AboveZero, AnyFinite),
    Row<&S::VideoAlignX>("Video Align X", 1, LargestAlignment),
    Row<&S::VideoAlignY>("Video Align Y", 1, LargestAlignment),
    Row<&S::LeftWeight>("Left Weight", 0, AnyFinite),
    Row<&S::RightWeight>("Right Weight", 0, AnyFinite),
    Row<&S::TopWeight>("Top Weight", 0, AnyFinite),
    Row<&S::BottomWeight>("Bottom Weight", 0, AnyFinite),
    Row<&S::Directions>("Crop Directions", 0, 2),
    Row<&S::UseMMX>("Use MMX"),
    Row<&S::UseSSE2>("Use SSE2"),
    Row<&S::UseMultithreading>("Use Multithreading"),
    Row<&S::ControlProcessors>("Control Processors"),
    Row<&S::ThreadsPerProcessor>("Threads Per Processor", 1, 4),
    Row<&S::Priority>("Thread Priority", 0, 6),
    Row<&S::Quality>("Quality Level", 0, 1),
    Row<&S::Quantization>("Quantization Type", 0, 5),
    Row<&S::Dithering>("Dithering Type", 0, 2),
    {"Preferred Input", StoredAs::Byte, 0, 14, GetSetting<&S::PreferredInput>, SetPreferredInput},
    Row<&S::PreferredOutput>("Preferred Output", 0, 14),
    Row<&S::HorizontalTolerance>("Horizontal Tolerance"),
    Row<&S::VerticalTolerance>("Vertical Tolerance"),
    Row<&S::NegativeInputHeight>("Negative Input Height"),
    Row<&S::NegativeOutputHeight>("Negative Output Height"),
    Row<&S::PARHandleResize>("PAR Handle Resize", 0, 2),
    Row<&S::PARResampleFilter>("PAR Resample Filter", 0, 27),
    Row<&S::PARGDIPlusResizeType>("PAR GDI Plus Resize Type", 0, 8),
    Row<&S::PARResampleScale>("PAR Resample Scale", 0, LargestZoom),
    Row<&S::ResizeToScreen>("Resize To Screen"),
    Row<&S::MaximumInputResizeWidth>("Maximum Input Resize Width"),
    Row<&S::MaximumInputResizeHeight>("Maximum Input Resize Height"),
    Row<&S::ResizeResampleFilter>("Resize Resample Filter", 0, 27),
    Row<&S::ResizeGDIPlusResizeType>("Resize GDI Plus Resize Type", 0, 8),
    Row<&S::ResizeResampleScale>("Resize Resample Scale", 0, LargestZoom),
    Row<&S::RemoveBlackBordersX>("Remove Black Borders X"),
    Row<&S::RemoveBlackBordersY>("Remove Black Borders Y"),
    Row<&S::ControlFFDShow>("Control FFDShow"),
    Row<&S::ControlVobSub>("Control VobSub"),
    Row<&S::SubtitleBorder>("Subtitle Border"),
    Row<&S::SubtitleMultiplyer>("Subtitle Multiplyer", -AnyFinite, AnyFinite, StoredAs::DecimalText),
};

}  // namespace

FormatCode PreferredFormat(PreferredTypeCode preference, FormatCode input) {
    switch (preference) {
    case PreferredTypeCode::Automatic: return FormatCode::None;
    case PreferredTypeCode::SameAsInput: return input;
    // Undoes the shift by one: a preference of 2 gives format code 1, and 14 gives 13.
    default: return static_cast<FormatCode>(static_cast<int>(preference) - 1);
    }
}

void SettingRow::Load(FramclipperSettings& settings, double value) const {
    // The cut comes before the range test, which would otherwise refuse every value above 255. So
    // 257 becomes 1 and is accepted for Crop, while 259 becomes 3, is above its maximum of 2 and
    // leaves it as it was.
    if (Kind == StoredAs::Byte)
        value = static_cast<std::uint8_t>(static_cast<std::int32_t>(value));
    if (Accepts(value))
        Set(settings, value);
}

std::span<const SettingRow> SettingsTable() {
    return Rows;
}

// The getter must belong to a row, so a setting needs its row in the table before RowOf may name
// it.
const SettingRow& FindSetting(SettingRow::Getter getter) {
    return *std::ranges::find(Rows, getter, &SettingRow::Get);
}

}  // namespace framclip
