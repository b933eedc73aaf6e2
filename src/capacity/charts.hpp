// Chart look-ups of the end bearing rules and of the API friction limits. Each is a
// piecewise-linear interpolation in a fixed table of breakpoints, clamped to the first and last
// value outside the table (a value on a breakpoint takes that breakpoint's value).
#pragma once

namespace quarn {

// API bearing capacity factor Nq from the interface friction angle delta = phi - 5 (degrees):
// 8 at 15, 12 at 20, 20 at 25, 40 at 30, 50 at 35. Used for a sand layer given without Nq.
double apiNqFromDelta(double delta);

// API limiting unit skin friction (kip/ft2) from delta = phi - 5 (degrees): 1.0 at 15 up to 2.4
// at 35. SI callers multiply by 47.8.
double apiFrictionLimitFromDelta(double delta);

// API limiting unit skin friction from the friction angle itself (20 to 40 degrees), in kip/ft2
// (English) or kPa (any other unit system): the value that replaces a maximum unit friction
// given as 9999.
double apiFrictionLimitFromPhi(double phi, int unitSystem);

// API limiting unit end bearing qL from Nq (8 to 50): kip/ft2 (English) or kPa (other systems).
double apiTipLimitFromNq(double nq, int unitSystem);

// USACE bearing capacity factor Nq from the friction angle (degrees).
double usaceNq(double phi);

// FHWA (Thurman) bearing capacity factor N'q from the friction angle (degrees).
double fhwaNq(double phi);

// FHWA limiting unit tip resistance chart value from the friction angle (degrees); the rule
// doubles it (and converts it to kPa in SI).
double fhwaTipLimit(double phi);

// FHWA alpha_t from the friction angle (degrees) and the ratio of embedded length to diameter:
// three columns for ratios 20, 30 and 45, interpolated in phi, then linearly in the ratio between
// the two neighbouring columns (below 20 the first column, from 45 on the last).
double fhwaAlphaT(double phi, double ratio);

}  // namespace quarn
