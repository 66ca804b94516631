#include "recordinghost.h"
