#include "platform/ui/Text.h"

REGISTER_COMPONENT(Text);
