#include "platform/ui/Image.h"

REGISTER_COMPONENT(Image);
