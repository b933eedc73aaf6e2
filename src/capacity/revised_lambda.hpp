// The coefficient of the Revised Lambda method.
#pragma once

namespace quarn {

// Lambda from the pile flexibility parameter mu and the ratio of the mean unit resistance um to
// the mean effective stress: 0 while mu is 0, else the steeper line when um / sigma'm is 0.4 or
// more and the flatter one below, never below 0.14.
double revisedLambdaCoefficient(double mu, double um, double stressMean);

}  // namespace quarn
