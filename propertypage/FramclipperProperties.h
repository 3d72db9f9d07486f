// The filter's property page. It works with any object that has IFramclipper.
#pragma once

#include "platform/dshow/ClassFactory.h"

namespace framclip {

extern const FactoryTemplate PropertyPageTemplate;

}  // namespace framclip
