/*
 * Turns Jet date literals and stored day counts into "YYYY-MM-DD HH:MM:SS" text. JetDateText trims
 * the literal, reads either a time alone or a date with an optional time after its first space,
 * and keeps the defaults of Date and Time (1899-12-30, midnight) for the part not written.
 * JetDateTimeText splits a day count into whole days and rounded seconds, and CivilDate turns the
 * days into a calendar date. Split does the digit reading for both ReadDate and ReadTime, which
 * then check the ranges, and Text writes the result.
 */
#include "platform/access/query/jet_date.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace norvanta::access::query {

namespace {

// Reads the numbers and separators of a date or time: "1/31/95" gives {1, 31, 95} and separators "//".
struct Fields {
    std::vector<int> numbers;
    std::vector<int> digits;  // how many digits each number had
    std::string separators;
};

// Each number has one to four digits. A fifth digit, an empty number (empty text, a leading,
// trailing or doubled separator) or a separator not in allowed gives nothing: "12345" and "1//95"
// are refused.
std::optional<Fields> Split(std::string_view text, std::string_view allowed) {
    Fields fields;
    size_t i = 0;
    while (true) {
        size_t start = i;
        int value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 4)
            value = value * 10 + (text[i++] - '0');
        if (i == start || (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))) return std::nullopt;
        fields.numbers.push_back(value);
        fields.digits.push_back(static_cast<int>(i - start));
        if (i == text.size()) return fields;
        if (allowed.find(text[i]) == std::string_view::npos) return std::nullopt;
        fields.separators += text[i++];
    }
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

struct Date {
    int year = 1899, month = 12, day = 30;
};
struct Time {
    int hour = 0, minute = 0, second = 0;
};

std::optional<Date> ReadDate(std::string_view text) {
    const auto fields = Split(text, "/-");
    // Three numbers mean exactly two separators, and both must be the same, so "1/31-95" is
    // refused.
    if (!fields || fields->numbers.size() != 3 || fields->separators[0] != fields->separators[1]) return std::nullopt;
    Date date;
    int yearDigits = 0;
    // A four-digit first number is read as year-month-day (#1995-01-31#); anything else as
    // month/day/year.
    if (fields->digits[0] == 4) {  // year first
        date = {fields->numbers[0], fields->numbers[1], fields->numbers[2]};
        yearDigits = 4;
    } else {
        date = {fields->numbers[2], fields->numbers[0], fields->numbers[1]};
        yearDigits = fields->digits[2];
    }
    // 95 becomes 1995 and 29 becomes 2029. A three-digit year such as "099" stays 99 and is
    // refused by the check below.
    if (yearDigits <= 2) date.year += date.year < 30 ? 2000 : 1900;
    if (date.year < 100 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysIn(date.month, date.year))
        return std::nullopt;
    return date;
}

std::optional<Time> ReadTime(std::string_view text) {
    std::optional<bool> afternoon;
    for (const auto& [suffix, pm] : {std::pair{"AM", false}, std::pair{"PM", true}}) {
        const std::string_view s(suffix);
        // The text's tail is uppercased before comparing, so "pm" matches too; spaces before the
        // suffix are dropped.
        if (text.size() >= s.size() && std::equal(s.begin(), s.end(), text.end() - s.size(), [](char a, char b) {
                return a == std::toupper(static_cast<unsigned char>(b));
            })) {
            afternoon = pm;
            text.remove_suffix(s.size());
            while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        }
    }
    const auto fields = Split(text, ":");
    if (!fields || fields->numbers.size() < 2 || fields->numbers.size() > 3) return std::nullopt;
    Time time{fields->numbers[0], fields->numbers[1], fields->numbers.size() == 3 ? fields->numbers[2] : 0};
    if (afternoon) {
        // With AM or PM the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, 2 PM gives 14.
        if (time.hour < 1 || time.hour > 12) return std::nullopt;
        time.hour = time.hour % 12 + (*afternoon ? 12 : 0);
    }
    if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
    return time;
}

std::string Text(const Date& date, const Time& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, time.hour,
                  time.minute, time.second);
    return text;
}

// The civil date of a count of days since 1970-01-01 (the proleptic Gregorian calendar).
Date CivilDate(int64_t days) {
    // Shifts day zero to 0000-03-01, so each year runs March to February with the leap day last.
    // An era is 400 years of 146097 days, and the division rounds down for negative days.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // Index 0 is March; 10 and 11 are January and February, which count in the following year,
    // hence the added year below.
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

}  // namespace

std::optional<std::string> JetDateTimeText(double days) {
    // Access's day zero, 1899-12-30, is 25569 days before 1970-01-01.
    constexpr int64_t kDayZero = -25569;
    if (!(days > -657435.0 && days < 2958466.0)) return std::nullopt;  // 100-01-01 to 9999-12-31, NaN refused
    int64_t whole = static_cast<int64_t>(days);
    // The cast truncates toward zero, and the fraction counts forwards even for negative days:
    // -1.25 gives whole -1 and 21600 seconds, which is 1899-12-29 06:00:00.
    int64_t seconds = std::llround(std::fabs(days - static_cast<double>(whole)) * 86400.0);
    // 0.999999 gives 86399.91 seconds, which rounds to 86400, so the result is 00:00:00 of the
    // next day.
    if (seconds == 86400) {  // a time that rounds up to midnight is the next day's
        seconds = 0;
        ++whole;
    }
    const Time time{static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                    static_cast<int>(seconds % 60)};
    // Day 0 becomes -25569 days from 1970-01-01, which is 1899-12-30.
    return Text(CivilDate(whole + kDayZero), time);
}

std::optional<std::string> JetDateText(std::string_view literal) {
    while (!literal.empty() && literal.front() == ' ') literal.remove_prefix(1);
    while (!literal.empty() && literal.back() == ' ') literal.remove_suffix(1);
    Date date;
    Time time;
    const size_t space = literal.find(' ');
    const std::string_view first = literal.substr(0, space);
    // A colon in the first word means a time alone. It is read from the whole literal so that "
    // PM" after a space still counts, and the date stays at day zero.
    if (first.find(':') != std::string_view::npos) {
        const auto onlyTime = ReadTime(literal);
        if (!onlyTime) return std::nullopt;
        time = *onlyTime;
    } else {
        const auto onlyDate = ReadDate(first);
        if (!onlyDate) return std::nullopt;
        date = *onlyDate;
        if (space != std::string_view::npos) {
            // The literal was trimmed, so a character that is not a space always follows this
            // space.
            const auto andTime = ReadTime(literal.substr(literal.find_first_not_of(' ', space)));
            if (!andTime) return std::nullopt;
            time = *andTime;
        }
    }
    return Text(date, time);
}

}  // namespace norvanta::access::query
