/*
 * Builds the missing-control error from the control name and the form's object name, converted
 * from Qt text.
 */
#include "ui/wizard/FormControls.h"

#include "platform/Error.h"
#include "ui/QtText.h"

namespace tabvane {

void ThrowMissingControl(const QWidget& form, const char* name) {
    throw Error(std::string("Can not find '") + name + "' in '" + S(form.objectName()) + "'");
}

}  // namespace tabvane
