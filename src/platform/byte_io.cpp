#include "platform/byte_io.h"
