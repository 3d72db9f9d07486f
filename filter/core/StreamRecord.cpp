/*
 * Saves and loads the record by walking one list of fields with one of two visitors, so the order
 * is written down once and both directions share it. The type of a field picks the visitor's
 * overload and with it the stream call; a setting comes as its table row, which fetches the value
 * or checks and stores it. The writer or reader lives for the whole walk, and its result is what
 * the caller gets.
 */
#include "filter/core/StreamRecord.h"

namespace framclip {
namespace {

using S = FramclipperSettings;

// The saved output type, which is loaded at the size of the saved picture: a renderer's wider pitch is not
// worth keeping.
template <class Type>
struct OutputTypeField {
    Type& Value;
    const Size& Picture;
};

// Shows `visit` every field in its order; a setting as its row.
void VisitFields(auto& record, auto visit) {
    // Const when the record is, so that Saver is shown const fields and Loader ones that it can
    // assign.
    auto& sizes = record.Sizes;
    visit(record.Version);
    visit(RowOf<&S::UseMMX>());
    visit(RowOf<&S::UseSSE2>());
    visit(RowOf<&S::Quality>());
    visit(RowOf<&S::NegativeInputHeight>());
    visit(RowOf<&S::NegativeOutputHeight>());
    visit(sizes.Picture.Width);
    visit(sizes.Picture.Height);
    visit(sizes.Output.Width);
    visit(sizes.Output.Height);
    visit(record.InputType);
    // The picture's size has to be visited before this, since Loader applies it here; any later
    // and the type would get the size that the record held before.
    visit(OutputTypeField{record.OutputType, sizes.Picture});
    visit(RowOf<&S::Quantization>());
    visit(RowOf<&S::Dithering>());
    visit(sizes.CropSource.Width);
    visit(sizes.CropSource.Height);
    visit(sizes.CropOffsetX);
    visit(sizes.CropOffsetY);
    visit(sizes.Cropped.Width);
    visit(sizes.Cropped.Height);
    visit(RowOf<&S::Autoload>());
    visit(RowOf<&S::HandleDVD>());
    visit(RowOf<&S::ForceCompatibility>());
    visit(RowOf<&S::ControlFFDShow>());
    visit(RowOf<&S::ControlVobSub>());
    visit(RowOf<&S::LoadFFDShow>());
    visit(RowOf<&S::LoadVobSub>());
    visit(RowOf<&S::Crop>());
    visit(RowOf<&S::AspectX>());
    visit(RowOf<&S::AspectY>());
    visit(RowOf<&S::LeftWeight>());
    visit(RowOf<&S::RightWeight>());
    visit(RowOf<&S::TopWeight>());
    visit(RowOf<&S::BottomWeight>());
    visit(RowOf<&S::Directions>());
    visit(RowOf<&S::HorizontalTolerance>());
    visit(RowOf<&S::VerticalTolerance>());
    visit(RowOf<&S::ExactMatchInput>());
    visit(RowOf<&S::ExactMatchOutput>());
    visit(record.InputOrder);
    visit(record.OutputOrder);
}

struct Saver {
    TIStreamWriter& Writer;
    const FramclipperStreamRecord& Record;

    void operator()(const std::u16string& text) { Writer.WriteString(text); }
    void operator()(int number) { Writer.WriteInteger(number); }
    void operator()(const SavedMediaType& type) { WriteMediaType(Writer, type); }
    void operator()(const OutputTypeField<const SavedMediaType>& field) { (*this)(field.Value); }
    void operator()(const SettingRow& row) {
        const double value = row.Get(Record.Settings);
        switch (row.Kind) {
        case StoredAs::Boolean: return Writer.WriteBool(value != 0);
        case StoredAs::Double: return Writer.WriteFloat(value);
        // Byte and Integer settings come here, and their values are whole. The one DecimalText row
        // is not in the list above; its fraction would be lost.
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
        // ReadMediaType returns a type even on failure, so without this test a type that is not
        // reached would be replaced by an empty one.
        if (!Reader.Failed())
            type = ReadMediaType(Reader);
    }
    void operator()(const OutputTypeField<SavedMediaType>& field) {
        (*this)(field.Value);
        // Asked again because the read just made may have failed, and a type read in part is not
        // resized.
        if (!Reader.Failed())
            SetFrameSize(field.Value, field.Picture);
    }
    void operator()(const SettingRow& row) {
        if (const auto value = ReadSetting(row.Kind))
            row.Load(Record.Settings, *value);
    }

    // A byte setting is read as the whole integer that Saver wrote, and Load cuts it down. No
    // value stays no value in the conversion to double.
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
    // The walk has no early exit: after a failure the remaining fields are still visited, and keep
    // their values because the reader yields nothing for them.
    VisitFields(record, Loader{reader, record});
    return reader.Result();
}

}  // namespace framclip
