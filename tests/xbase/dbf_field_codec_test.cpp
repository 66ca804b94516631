/*
 * Checks that numberFits and encodeField agree on each numeric case. Each value the check accepts
 * encodes without error into a buffer of the field's length, and each value it refuses makes the
 * encode throw Error.
 */
#include "xbase/dbf_field_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "xbase/error.h"

namespace xbase {
namespace {

// One value, the length and decimals of the N field it goes into, and whether it should fit.
struct FitCase {
    double value;
    uint16_t length;
    uint8_t decimals;
    bool fits;
};

// The check answers as the write does: what it passes is written, what it
// refuses overflows.
TEST(DbfFieldCodec, ANumberFitsItsFieldExactlyWhenWritingItDoesNotOverflow) {
    // The sign takes a place: -9999 fits N5 and 99999 fits too, while -10000 and 100000 need six
    // characters and do not.
    const FitCase cases[] = {
        {99999, 5, 0, true}, {100000, 5, 0, false}, {-9999, 5, 0, true},   {-10000, 5, 0, false},
        {99.99, 5, 2, true}, {999.99, 5, 2, false}, {99.995, 5, 2, false}, {0, 1, 0, true},
        {12.5, 8, 3, true},  {-0.004, 4, 2, true},  {1e15, 10, 0, false},
    };
    for (const FitCase& c : cases) {
        const FieldDescriptor field{"CAMPO", 'N', 0, c.length, c.decimals};
        EXPECT_EQ(numberFits(field, c.value), c.fits) << c.value << " in N" << c.length;
        // The buffer is exactly the field's length, so a fitting value is written into the bytes
        // the field owns.
        std::vector<uint8_t> bytes(c.length);
        if (c.fits)
            EXPECT_NO_THROW(encodeField(field, Value::numeric(c.value), bytes.data())) << c.value;
        else
            EXPECT_THROW(encodeField(field, Value::numeric(c.value), bytes.data()), Error)
                << c.value;
    }
}

}  // namespace
}  // namespace xbase
