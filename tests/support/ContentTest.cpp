/*
 * Registers the test components once, outside the header that several tests include.
 */
#include "support/ContentTest.h"

REGISTER_COMPONENT(Probe);
REGISTER_COMPONENT(Marker);
REGISTER_COMPONENT(TestSprite);
