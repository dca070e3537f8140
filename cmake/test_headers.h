// Precompiled for every test file.
#include "standard_headers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
