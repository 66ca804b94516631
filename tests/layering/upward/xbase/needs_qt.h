#pragma once

// An engine header that needs Qt: the layer check must refuse it.
#include <QString>
