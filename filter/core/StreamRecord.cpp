#include "filter/core/StreamRecord.h"

namespace framclip {
namespace {

using S = FramclipperSettings;

// Shows `visit` every field in its order; a setting as its row.
void VisitFields(auto& record, auto visit) {
    const auto fields = [&](auto&... field) { (visit(field), ...); };
    auto& sizes = record.Sizes;
    fields(record.Version);
    fields(RowOf<&S::UseMMX>(), RowOf<&S::UseSSE2>(), RowOf<&S::Quality>());
    fields(RowOf<&S::NegativeInputHeight>(), RowOf<&S::NegativeOutputHeight>());
    fields(sizes.Picture.Width, sizes.Picture.Height, sizes.Output.Width, sizes.Output.Height);
    fields(record.InputType, record.OutputType);
    fields(RowOf<&S::Quantization>(), RowOf<&S::Dithering>());
    fields(sizes.CropSource.Width, sizes.CropSource.Height, sizes.CropOffsetX, sizes.CropOffsetY);
    fields(sizes.Cropped.Width, sizes.Cropped.Height);
    fields(RowOf<&S::Autoload>(), RowOf<&S::HandleDVD>(), RowOf<&S::ForceCompatibility>());
    fields(RowOf<&S::ControlFFDShow>(), RowOf<&S::ControlVobSub>());
    fields(RowOf<&S::LoadFFDShow>(), RowOf<&S::LoadVobSub>());
    fields(RowOf<&S::Crop>(), RowOf<&S::AspectX>(), RowOf<&S::AspectY>());
    fields(RowOf<&S::LeftWeight>(), RowOf<&S::RightWeight>());
    fields(RowOf<&S::TopWeight>(), RowOf<&S::BottomWeight>());
    fields(RowOf<&S::Directions>(), RowOf<&S::HorizontalTolerance>(), RowOf<&S::VerticalTolerance>());
    fields(RowOf<&S::ExactMatchInput>(), RowOf<&S::ExactMatchOutput>());
    fields(record.InputOrder, record.OutputOrder);
}

struct Saver {
    TIStreamWriter& Writer;
    const FramclipperStreamRecord& Record;

    void operator()(const std::u16string& text) { Writer.WriteString(text); }
    void operator()(int number) { Writer.WriteInteger(number); }
    void operator()(const SavedMediaType& type) { WriteMediaType(Writer, type); }
    void operator()(const SettingRow& row) {
        const double value = row.Get(Record.Settings);
        switch (row.Kind) {
        case StoredAs::Boolean: return Writer.WriteBool(value != 0);
        case StoredAs::Double: return Writer.WriteFloat(value);
        default: return Writer.WriteInteger(static_cast<std::int32_t>(value));
        }
    }
};

struct Loader {
    TIStreamWriter& Reader;
    FramclipperStreamRecord& Record;

    void operator()(std::u16string& text) { text = Reader.ReadString().value_or(text); }
    void operator()(int& number) { number = Reader.ReadInteger().value_or(number); }
    void operator()(SavedMediaType& type) {
        if (Reader.Failed())
            return;
        type = ReadMediaType(Reader);
        // A renderer's wider pitch is not worth keeping: the frame shrinks to its picture.
        if (&type == &Record.OutputType && !Reader.Failed())
            SetFrameSize(type, Record.Sizes.Picture);
    }
    void operator()(const SettingRow& row) {
        if (const auto value = ReadSetting(row.Kind))
            row.Load(Record.Settings, *value);
    }

    std::optional<double> ReadSetting(StoredAs kind) {
        switch (kind) {
        case StoredAs::Boolean: return Reader.ReadBool();
        case StoredAs::Double: return Reader.ReadFloat();
        default: return Reader.ReadInteger();
        }
    }
};

}  // namespace

StreamResult SaveToStream(const FramclipperStreamRecord& record, ByteStream& stream) {
    TIStreamWriter writer(stream);
    VisitFields(record, Saver{writer, record});
    return writer.Result();
}

StreamResult LoadFromStream(FramclipperStreamRecord& record, ByteStream& stream) {
    TIStreamWriter reader(stream);
    VisitFields(record, Loader{reader, record});
    return reader.Result();
}

}  // namespace framclip
