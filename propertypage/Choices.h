// What the drop-down lists offer.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Format.h"

namespace framclip {

struct Choice {
    std::wstring Text;
    int Code;  // As IFramclipper takes it.
};
using Choices = std::vector<Choice>;

std::wstring FormatName(FormatCode format);

Choices CropDirectionChoices();
Choices InputTypeChoices();
Choices OutputTypeChoices();
Choices PARResizeChoices();
Choices ResizeMethodChoices();
Choices QuantizationChoices();
Choices DitheringChoices();
Choices ThreadChoices();

}  // namespace framclip
