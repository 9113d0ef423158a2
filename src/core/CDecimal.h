#pragma once
// A fixed-precision number for the printers: a double with its allowed digits,
// rounded half away from zero and compared with a tolerance.
#include <cstdint>

#include "core/Types.h"

constexpr double kDecimalTolerance = 0.000001;
constexpr double kRoundingBias = 0.500001;

double RoundHalfAway(double x, int32_t n);
bool IsZero(double x);
bool IsPositive(double x);
bool IsNegative(double x);

class CDecimal {
public:
    CDecimal(double value, int32_t intDigits, int32_t fracDigits);
    CDecimal(const CDecimal&) = default;
    CDecimal& operator=(const CDecimal&) = default;

    double GetValue() const { return m_value; }
    int32_t GetIntDigits() const { return m_intDigits; }
    int32_t GetFracDigits() const { return m_fracDigits; }
    bool IsValid() const { return m_valid != 0; }

    CDecimal& operator+=(const CDecimal& other);
    CDecimal& operator-=(const CDecimal& other);
    CDecimal& operator*=(const CDecimal& other);
    CDecimal& operator/=(const CDecimal& other);
    CDecimal& operator+=(double other);
    CDecimal& operator-=(double other);
    CDecimal& operator*=(double other);
    CDecimal& operator/=(double other);
    CDecimal operator*(const CDecimal& other) const;

    bool IsGreater(const CDecimal& other) const;
    bool IsLessOrEqual(const CDecimal& other) const;

    // Value scaled by 10^FracDigits; without keepZeros trailing zero decimals are dropped
    // and decimals (when given) says how many remain. Saturates at the 32-bit limits, so
    // frames use the checked forms below instead.
    int32_t ToScaledInteger(bool keepZeros, int32_t* decimals) const;

    // Checked forms for frame fields, which must never carry a cut or saturated amount.
    // Each returns false, leaving its outputs untouched, when the number is not valid or
    // does not fit; the driver then refuses the line or total (57660) before sending it.
    //
    // ToScaledInt32: ToScaledInteger's result when it fits a signed 32-bit field (at two
    // decimals, up to 21474836.47).
    bool ToScaledInt32(bool keepZeros, int32_t& value, int32_t* decimals) const;
    // ToDigitField: the value scaled with its zeros kept (12.5 at two decimals: "1250"),
    // in decimal, left-padded with "0" to width characters; false for a negative value
    // or one with more than width digits.
    bool ToDigitField(int32_t width, CString& out) const;
    CString& ToText(CString& out, bool keepZeros) const;
    CString ToText(bool keepZeros) const;
    // Digits of ToText(true) packed two per byte, right-aligned and zero-filled to byteCount
    // bytes; returns bytes written. A negative value, or one with more digits than the bytes
    // hold, writes nothing and returns 0.
    int32_t ToPackedBcd(unsigned char* out, int32_t byteCount) const;

private:
    CDecimal& Store(double result);
    double Scaled() const;
    bool ToScaledInt64(int64_t& value) const;

    double m_value;
    int32_t m_intDigits;
    int32_t m_fracDigits;
    int32_t m_valid;
};
