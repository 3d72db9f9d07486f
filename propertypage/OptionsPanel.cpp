/*
 * Shows a settings record, held by reference, in the controls of a tab and writes accepted edits
 * straight back to it. Tables pair a control's id with a pointer to its field, so loops can fill
 * the controls and a lookup finds the field for an edit. OnCommand and OnNotify take the
 * notifications and call Edited when a handler reports a change; Edited then enables the controls
 * anew and tells the form. FUpdating mutes both entry points while the code itself writes to
 * controls.
 */
#include "propertypage/OptionsPanel.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "propertypage/Numbers.h"
#include "propertypage/OptionsControls.h"
#include "propertypage/ScopedFlag.h"

namespace framclip {

using namespace options;

namespace {

// The row of a table for a control, or null.
template <class Row, std::size_t Count>
const Row* Find(const Row (&rows)[Count], int id) {
    const Row* const row = std::ranges::find(rows, id, &Row::Id);
    return row != std::end(rows) ? row : nullptr;
}

// -1, which selects nothing, for a code that the list does not offer.
int IndexOf(const Choices& choices, int code) {
    const auto choice = std::ranges::find(choices, code, &Choice::Code);
    return choice != choices.end() ? choice - choices.begin() : -1;
}

}  // namespace

OptionsPanel::OptionsPanel(HWND parent, PageSettings& settings, PageEvents& events)
    : Dialog(IDD_OptionsPanel, parent),
      FSettings(settings),
      FEvents(events),
      FInputOrder(*this, IDC_PreferredInputOrder, IDC_InputUpDown),
      FOutputOrder(*this, IDC_PreferredOutputOrder, IDC_OutputUpDown) {
    for (const DropDown& list : DropDowns) {
        // The position in Items() is also the list index: ShowSettings selects by it and
        // ChoiceChanged looks the code up by it, so both orders must agree.
        for (const Choice& choice : list.Items())
            ComboBox_AddString(Item(list.Id), choice.Text.c_str());
    }
    for (const wchar_t* aspect : ListedAspects)
        ComboBox_AddString(Item(IDC_AspectList), aspect);
    for (const WholeBox& box : WholeBoxes) {
        if (box.UpDownId)
            Send(box.UpDownId, UDM_SETRANGE32, 0, LargestUpDownValue);
    }
    for (const Hint& hint : Hints) {
        for (const int id : hint.Ids)
            AddHint(id, hint.Text);
    }
    for (const PresetButton& button : PresetButtons)
        ClickOnEnter(button.Id);
    for (const int id : BoldLabels)
        Embolden(id);
    // Lowered last, because the flag is up from its initialiser and so covers the messages raised
    // while the order lists are built and the controls set up.
    FUpdating = false;
}

void OptionsPanel::ShowSettings() {
    const ScopedFlag updating(FUpdating);
    // The distance from the first radio button is the crop type: IDC_CropToRatio gives 1101 - 1100
    // = 1. A type outside 0 to 2 leaves all three unchecked.
    for (int id = IDC_CropToScreen; id <= IDC_CropNothing; ++id)
        Button_SetCheck(Item(id), id - IDC_CropToScreen == FSettings.CropType);
    for (const CheckBox& box : CheckBoxes)
        Button_SetCheck(Item(box.Id), FSettings.*box.Field == box.Checked);
    for (const DropDown& list : DropDowns)
        ComboBox_SetCurSel(Item(list.Id), IndexOf(list.Items(), FSettings.*list.Field));
    for (const DecimalBox& box : DecimalBoxes)
        SetText(box.Id, NumText(FSettings.*box.Field));
    for (const WholeBox& box : WholeBoxes)
        SetText(box.Id, std::to_wstring(FSettings.*box.Field));
    FInputOrder.FillOrderList(FSettings.PreferredInputOrder);
    FOutputOrder.FillOrderList(FSettings.PreferredOutputOrder);
    // Must follow the filling of the decimal boxes, because it parses their texts to set
    // CropAspectReadable.
    AspectTextsChanged();
    EnableControls();
}

void OptionsPanel::ShowHeldNumbers() {
    const ScopedFlag updating(FUpdating);
    for (const WholeBox& box : WholeBoxes) {
        const std::wstring held = std::to_wstring(FSettings.*box.Field);
        if (box.UpDownId && Text(box.Id) != held)
            SetText(box.Id, held);
    }
}

void OptionsPanel::OnCommand(int id, int code) {
    if (FUpdating)
        return;
    // Control classes share codes, as STN_CLICKED is 0 like BN_CLICKED, so each handler looks the
    // id up and answers false for one it does not know.
    if ((code == BN_CLICKED && ButtonClicked(id)) || (code == CBN_SELCHANGE && ChoiceChanged(id)) ||
        (code == EN_CHANGE && TextChanged(id)))
        Edited();
}

void OptionsPanel::OnNotify(const NMHDR& notice) {
    if (FUpdating)
        return;
    if (FInputOrder.OnNotify(notice))
        FSettings.PreferredInputOrder = FInputOrder.Order();
    else if (FOutputOrder.OnNotify(notice))
        FSettings.PreferredOutputOrder = FOutputOrder.Order();
    else
        return;
    Edited();
}

bool OptionsPanel::ButtonClicked(int id) {
    const bool checked = Button_GetCheck(Item(id)) == BST_CHECKED;
    if (const CheckBox* box = Find(CheckBoxes, id)) {
        FSettings.*box->Field = checked ? box->Checked : Off;
        return true;
    }
    if (const PresetButton* button = Find(PresetButtons, id)) {
        FEvents.PresetClick(button->Gives);
        return true;
    }
    // std::exchange gives the former type, so a click on the chosen button is no edit: from type
    // 0, IDC_CropToRatio compares 0 with 1, and a second click 1 with 1.
    if (id >= IDC_CropToScreen && id <= IDC_CropNothing && checked)
        return std::exchange(FSettings.CropType, id - IDC_CropToScreen) != id - IDC_CropToScreen;
    return false;
}

bool OptionsPanel::ChoiceChanged(int id) {
    if (id == IDC_AspectList) {
        TakeListedAspect();
        return true;
    }
    const DropDown* const list = Find(DropDowns, id);
    const int index = list ? ComboBox_GetCurSel(Item(id)) : CB_ERR;
    // CB_ERR stands for an unknown list as well as for no selection, so `list` is not null past
    // this test.
    if (index == CB_ERR)
        return false;
    FSettings.*list->Field = list->Items().at(index).Code;
    return true;
}

// A text that is no number leaves the last good value in place.
bool OptionsPanel::TextChanged(int id) {
    if (const DecimalBox* box = Find(DecimalBoxes, id)) {
        const std::optional<double> value = ParseDecimal(Text(id));
        FSettings.*box->Field = value.value_or(FSettings.*box->Field);
        // Also runs for a text that did not parse, so that CropAspectReadable turns false although
        // the field keeps its number.
        if (id == IDC_AspectX || id == IDC_AspectY)
            AspectTextsChanged();
        return value.has_value();
    }
    const WholeBox* const box = Find(WholeBoxes, id);
    const std::optional<int> value = ParseWhole(Text(id));
    if (box && value)
        FSettings.*box->Field = box->UpDownId ? std::clamp(*value, 0, LargestUpDownValue) : *value;
    // A box with an up-down counts as edited even without a number, and ShowHeldNumbers later
    // replaces its text with the number held.
    return box && (value || box->UpDownId);
}

void OptionsPanel::TakeListedAspect() {
    const std::wstring aspect = Text(IDC_AspectList);
    const std::size_t colon = aspect.find(L':');
    if (colon == aspect.npos)
        return;
    // Keeps the two SetText calls from coming back through OnCommand, so that a pick is one edit,
    // reported by ChoiceChanged. TextChanged is called directly instead, to store both halves.
    const ScopedFlag updating(FUpdating);
    SetText(IDC_AspectX, aspect.substr(0, colon));
    SetText(IDC_AspectY, aspect.substr(colon + 1));
    TextChanged(IDC_AspectX);
    TextChanged(IDC_AspectY);
}

void OptionsPanel::AspectTextsChanged() {
    FSettings.CropAspectReadable = ParseDecimal(Text(IDC_AspectX)) && ParseDecimal(Text(IDC_AspectY));
    // Built from the stored numbers, not the texts, so an unreadable box leaves the last good
    // ratio named.
    const std::wstring aspect = NumText(FSettings.CropAspectX) + L':' + NumText(FSettings.CropAspectY);
    // A search that fails ends on the last item, "Custom".
    const auto listed = std::find(ListedAspects, std::end(ListedAspects) - 1, aspect);
    ComboBox_SetCurSel(Item(IDC_AspectList), listed - ListedAspects);
}

void OptionsPanel::Edited() {
    EnableControls();
    FEvents.SettingsEdited();
}

void OptionsPanel::EnableControls() {
    for (const EnableRule& rule : EnableRules) {
        for (const int id : rule.Ids)
            EnableWindow(Item(id), rule.Counts(FSettings));
    }
}

}  // namespace framclip
