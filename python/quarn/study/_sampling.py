"""The distributions of a probabilistic study and the drawing of its samples.

Every sample starts as a vector of independent standard normal numbers, drawn up front from one
generator (numpy's default, seeded), so a seed gives the same samples whatever runs them later.
Correlations between parameters act on these normal numbers (a Gaussian copula: the vector is
multiplied by the Cholesky factor of the correlation matrix), and each parameter's number is then
carried to its distribution through the normal distribution function and the inverse
distribution function of the parameter (for normal and lognormal parameters directly). The
correlation given is that of the normal numbers; for normal parameters it is also the
correlation of the values, for the others close to it.
"""

import math

import numpy as np
from scipy import special, stats

from ._paths import StudyError


def _positive(name, value, what):
    value = float(value)
    if not value > 0 or not math.isfinite(value):
        raise StudyError(f"{name}: {what} must be greater than 0, not {value:g}")
    return value


class Normal:
    """Normal distribution of the given mean and standard deviation."""

    def __init__(self, mean, std):
        self.mean, self.std = float(mean), _positive("normal", std, "the standard deviation")

    def from_normal(self, z):
        return self.mean + self.std * z

    def __repr__(self):
        return f"Normal(mean={self.mean:g}, std={self.std:g})"


class LogNormal:
    """Lognormal distribution given by the mean and the standard deviation of the variable
    itself (not of its logarithm): the logarithm is normal with variance
    ln(1 + (std/mean)^2) and mean ln(mean) - variance/2."""

    def __init__(self, mean, std):
        self.mean = _positive("lognormal", mean, "the mean")
        self.std = _positive("lognormal", std, "the standard deviation")
        variance = math.log1p((self.std / self.mean) ** 2)
        self.log_std = math.sqrt(variance)
        self.log_mean = math.log(self.mean) - variance / 2.0

    def from_normal(self, z):
        return np.exp(self.log_mean + self.log_std * z)

    def __repr__(self):
        return f"LogNormal(mean={self.mean:g}, std={self.std:g})"


class Uniform:
    """Uniform distribution between `low` and `high`."""

    def __init__(self, low, high):
        self.low, self.high = float(low), float(high)
        if not self.high > self.low:
            raise StudyError(f"uniform: high ({self.high:g}) must exceed low ({self.low:g})")

    def from_normal(self, z):
        return self.low + (self.high - self.low) * special.ndtr(z)

    def __repr__(self):
        return f"Uniform(low={self.low:g}, high={self.high:g})"


class TruncatedNormal:
    """Normal distribution of the given mean and standard deviation (those of the normal before
    truncation) cut to the values between `low` and `high`."""

    def __init__(self, mean, std, low, high):
        self.mean = float(mean)
        self.std = _positive("truncated_normal", std, "the standard deviation")
        self.low, self.high = float(low), float(high)
        if not self.high > self.low:
            raise StudyError(
                f"truncated_normal: high ({self.high:g}) must exceed low ({self.low:g})")
        self._a = (self.low - self.mean) / self.std
        self._b = (self.high - self.mean) / self.std

    def from_normal(self, z):
        value = stats.truncnorm.ppf(special.ndtr(z), self._a, self._b, loc=self.mean,
                                    scale=self.std)
        return np.clip(value, self.low, self.high)

    def __repr__(self):
        return (f"TruncatedNormal(mean={self.mean:g}, std={self.std:g}, low={self.low:g}, "
                f"high={self.high:g})")


_KINDS = {"normal": (Normal, ("mean", "std")), "lognormal": (LogNormal, ("mean", "std")),
          "uniform": (Uniform, ("low", "high")),
          "truncated_normal": (TruncatedNormal, ("mean", "std", "low", "high"))}


def distribution_of(definition, where):
    """A distribution object from itself or from a mapping ``{"type": "normal", "mean": ..,
    "std": ..}`` (types: normal, lognormal, uniform, truncated_normal)."""
    if hasattr(definition, "from_normal"):
        return definition
    if not isinstance(definition, dict) or "type" not in definition:
        raise StudyError(f"{where}: a distribution is a quarn.study distribution or a table "
                         "with its type and parameters")
    kind = definition["type"]
    if kind not in _KINDS:
        raise StudyError(f"{where}: unknown distribution type {kind!r} "
                         f"(types: {', '.join(_KINDS)})")
    cls, names = _KINDS[kind]
    given = {k: v for k, v in definition.items() if k != "type"}
    if set(given) != set(names):
        raise StudyError(f"{where}: a {kind} distribution takes {', '.join(names)}, "
                         f"not {', '.join(sorted(given)) or 'nothing'}")
    try:
        return cls(**given)
    except StudyError as error:
        raise StudyError(f"{where}: {error}") from None


def correlated_normals(count, correlation, seed):
    """`count` rows of standard normal numbers with the given correlation matrix (one column
    per parameter), drawn from numpy's default generator seeded with `seed`."""
    size = correlation.shape[0]
    normals = np.random.default_rng(seed).standard_normal((count, size))
    if size and not np.array_equal(correlation, np.eye(size)):
        normals = normals @ np.linalg.cholesky(correlation).T
    return normals
