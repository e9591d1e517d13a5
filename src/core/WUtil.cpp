/*
 * Turns durations and dates into short texts such as "1d2h3m4s". Both kinds of input are first
 * reduced to Parts, then labels are chosen for the values, and Layout or CompactLayout joins
 * numbers and labels starting from the largest unit above zero. The numbered FormatTime functions
 * supply fixed label sets, while FormatTimeSpan and FormatTimeSpanCompact take the caller's
 * labels. GetFormatedTime has its own layout with labels from WLocalization.
 */
#include "core/WUtil.h"

#include "core/TextKeys.h"
#include "core/WLocalization.h"

namespace tamrik {

namespace {

struct Parts {
    int days, hours, minutes, seconds;
};

Parts Of(TimeSpan s) { return {s.Days(), s.Hours(), s.Minutes(), s.Seconds()}; }
// The day of the month stands in the days place, and as it is at least 1, a date takes the days
// branch of the layouts.
Parts Of(DateTime d) { return {d.Day(), d.Hour(), d.Minute(), d.Second()}; }

// Labels for a unit: the plural set, and the singular one used for a value of exactly 1.
struct LabelSet {
    // Index order is days, hours, minutes, seconds, the same as in Parts.
    std::vector<std::string> plural;
    std::vector<std::string> singular;  // empty: no singular labels
};

// Picks the singular separately for each unit; 0 takes the plural. A singular set must be as long
// as the plural one, because the loop is bounded only by the plural labels.
std::vector<std::string> LabelsFor(const Parts& p, const LabelSet& set) {
    std::vector<std::string> labels = set.plural;
    if (!set.singular.empty()) {
        const int values[] = {p.days, p.hours, p.minutes, p.seconds};
        for (size_t i = 0; i < 4 && i < labels.size(); ++i)
            if (values[i] == 1) labels[i] = set.singular[i];
    }
    return labels;
}

// The layouts index up to l[3] without checking, so shorter lists are padded first.
std::vector<std::string> Filled(const std::vector<std::string>& labels) {
    std::vector<std::string> l = labels;
    while (l.size() < 4) l.emplace_back();
    return l;
}

// Used for the last label of the short form, where a ":" would separate nothing. The result may
// refer to the argument, which must outlive its use.
const std::string& NotColon(const std::string& label) {
    static const std::string empty;
    return label == ":" ? empty : label;
}

std::string N(int v) { return std::to_string(v); }

// Units below the largest one are shown even when zero: 86400 seconds with kSet1 give "1d0h0m0s".
// With kSet3, 3725 seconds give "1:2:5" in full and "1:2" in short form. When only seconds are
// present the short form falls through to the last return, so zero gives "0" and the seconds
// label.
std::string Layout(const Parts& p, const std::vector<std::string>& in, bool shortForm) {
    const auto l = Filled(in);
    if (shortForm) {
        if (p.days > 0) return N(p.days) + l[0] + N(p.hours) + NotColon(l[1]);
        if (p.hours > 0) return N(p.hours) + l[1] + N(p.minutes) + NotColon(l[2]);
        if (p.minutes > 0) return N(p.minutes) + l[2] + N(p.seconds) + NotColon(l[3]);
    }
    if (p.days > 0) return N(p.days) + l[0] + N(p.hours) + l[1] + N(p.minutes) + l[2] + N(p.seconds) + l[3];
    if (p.hours > 0) return N(p.hours) + l[1] + N(p.minutes) + l[2] + N(p.seconds) + l[3];
    if (p.minutes > 0) return N(p.minutes) + l[2] + N(p.seconds) + l[3];
    return N(p.seconds) + l[3];
}

std::string CompactLayout(const Parts& p, const std::vector<std::string>& in, bool shortForm) {
    const auto l = Filled(in);
    // Bare seconds are kept out of this call because Layout would add their label, which the
    // compact form omits.
    if (shortForm && (p.days > 0 || p.hours > 0 || p.minutes > 0)) return Layout(p, l, true);
    if (p.days > 0) return N(p.days) + l[0] + N(p.hours) + l[1] + N(p.minutes) + l[2];
    if (p.hours > 0) return N(p.hours) + l[1] + N(p.minutes) + l[2];
    // The ":" is added here and not taken from the label: 65 seconds with kSet9 give "1m:5s".
    if (p.minutes > 0) return N(p.minutes) + l[2] + ":" + N(p.seconds) + l[3];
    return N(p.seconds);
}

// The layouts insert no spaces, so spacing and most separators have to be part of the labels.
const LabelSet kSet1{{"d", "h", "m", "s"}, {}};
const LabelSet kSet2{{"D", "H", "M", "S"}, {}};
// The seconds label is empty so that the full form does not end in a colon.
const LabelSet kSet3{{":", ":", ":", ""}, {}};
const LabelSet kSet4{{"Days", "Hours", "Minutes", "Seconds"}, {"Day", "Hour", "Minute", "Second"}};
const LabelSet kSet5{{"Days", "Hours", "Mins", "Secs"}, {"Day", "Hour", "Min", "Sec"}};
const LabelSet kSet6{{"Days ", "Hours ", "Mins ", "Secs "}, {"Day ", "Hour ", "Min ", "Sec "}};
// Differs from kSet6 only in the plural seconds label, which has no trailing space.
const LabelSet kSet6Date{{"Days ", "Hours ", "Mins ", "Secs"}, {"Day ", "Hour ", "Min ", "Sec "}};
const LabelSet kSet7{{"Days ", "Hours ", "Minutes ", "Seconds "}, {"Day ", "Hour ", "Minute ", "Second "}};
const LabelSet kSet8{{"D ", "H ", "M ", "S"}, {}};
const LabelSet kSet9{{"d:", "h:", "m", "s"}, {}};

// With kSet4, 93784 seconds in full form give "1Day2Hours3Minutes4Seconds".
std::string Spaced(int seconds, const LabelSet& set, bool shortForm) {
    const Parts p = Of(WUtil::SecondsToTimeSpan(seconds));
    return Layout(p, LabelsFor(p, set), shortForm);
}
std::string Dated(DateTime date, const LabelSet& set, bool shortForm) {
    const Parts p = Of(date);
    return Layout(p, LabelsFor(p, set), shortForm);
}

}  // namespace

TimeSpan WUtil::SecondsToTimeSpan(int seconds) {
    // 93784 gives 1 day with 7384 left, then 2 hours with 184 left, then 3 minutes and 4 seconds.
    // Days have no upper limit, as there is no larger unit to carry into.
    const int days = seconds / 86400;
    const int hours = seconds % 86400 / 3600;
    const int minutes = seconds % 86400 % 3600 / 60;
    const int secs = seconds % 86400 % 3600 % 60;
    return TimeSpan(days, hours, minutes, secs);
}

// The labels are used as passed; no singular form is chosen for a value of 1.
std::string WUtil::FormatTimeSpan(TimeSpan span, const std::vector<std::string>& labels, bool shortForm) {
    return Layout(Of(span), labels, shortForm);
}

std::string WUtil::FormatTimeSpanCompact(TimeSpan span, const std::vector<std::string>& labels, bool shortForm) {
    return CompactLayout(Of(span), labels, shortForm);
}

// FormatTime1 to FormatTime8 differ only in their label sets, and FormatTime6 alone uses a
// different set for dates.
std::string WUtil::FormatTime1(int s, bool f) { return Spaced(s, kSet1, f); }
std::string WUtil::FormatTime1(DateTime d, bool f) { return Dated(d, kSet1, f); }
std::string WUtil::FormatTime2(int s, bool f) { return Spaced(s, kSet2, f); }
std::string WUtil::FormatTime2(DateTime d, bool f) { return Dated(d, kSet2, f); }
std::string WUtil::FormatTime3(int s, bool f) { return Spaced(s, kSet3, f); }
std::string WUtil::FormatTime3(DateTime d, bool f) { return Dated(d, kSet3, f); }
std::string WUtil::FormatTime4(int s, bool f) { return Spaced(s, kSet4, f); }
std::string WUtil::FormatTime4(DateTime d, bool f) { return Dated(d, kSet4, f); }
std::string WUtil::FormatTime5(int s, bool f) { return Spaced(s, kSet5, f); }
std::string WUtil::FormatTime5(DateTime d, bool f) { return Dated(d, kSet5, f); }
std::string WUtil::FormatTime6(int s, bool f) { return Spaced(s, kSet6, f); }
std::string WUtil::FormatTime6(DateTime d, bool f) { return Dated(d, kSet6Date, f); }
std::string WUtil::FormatTime7(int s, bool f) { return Spaced(s, kSet7, f); }
std::string WUtil::FormatTime7(DateTime d, bool f) { return Dated(d, kSet7, f); }
std::string WUtil::FormatTime8(int s, bool f) { return Spaced(s, kSet8, f); }
std::string WUtil::FormatTime8(DateTime d, bool f) { return Dated(d, kSet8, f); }

std::string WUtil::FormatTime9(int seconds, bool shortForm) {
    const Parts p = Of(SecondsToTimeSpan(seconds));
    // Skips LabelsFor because kSet9 has no singular labels; 90061 seconds in full form give
    // "1d:1h:1m".
    return CompactLayout(p, kSet9.plural, shortForm);
}
std::string WUtil::FormatTime9(DateTime date, bool shortForm) { return CompactLayout(Of(date), kSet9.plural, shortForm); }

std::string WUtil::GetTimeWithStartingZeroIfLessThan10(int n) {
    std::string s = std::to_string(n);
    if (n < 10) s.insert(s.begin(), '0');
    return s;
}

std::string WUtil::GetFormatedTime(TimeSpan span) {
    const Parts p = Of(span);
    // Looked up on each call, so the labels follow the active language.
    const std::string d = WLocalization::Get(TextKeys::days, false);
    const std::string h = WLocalization::Get(TextKeys::hours, false);
    const std::string m = WLocalization::Get(TextKeys::minutes, false);
    const std::string s = WLocalization::Get(TextKeys::seconds, false);
    auto two = GetTimeWithStartingZeroIfLessThan10;
    // The leading number is not padded and the seconds are left out once there are days. No space
    // is inserted after the days label, so any gap there has to come from the localized text.
    if (p.days > 0) return N(p.days) + d + two(p.hours) + h + ":" + two(p.minutes) + m;
    if (p.hours > 0) return N(p.hours) + h + ":" + two(p.minutes) + m + ":" + two(p.seconds) + s;
    if (p.minutes > 0) return N(p.minutes) + m + ":" + two(p.seconds) + s;
    return N(p.seconds) + s;
}

}  // namespace tamrik
