"""Parametric and probabilistic studies: many runs of one base input, with parameters swept
over values or drawn from distributions, run on local threads or on a Dask cluster.

    import quarn, quarn.study as qs
    base = quarn.Input.load("examples/pipe-sand-over-clay/pipe-sand-over-clay.toml")
    study = qs.Study(base,
                     distributions={"soil.layers[1].friction_angle": qs.Normal(33.5, 2.0),
                                    "soil.layers[2].undrained_shear_strength.top":
                                        qs.LogNormal(1500.0, 300.0)},
                     samples=1000, seed=1)
    results = qs.run(study)                   # or qs.run(study, client=distributed.Client(...))
    results.summary(load=600.0)

The study file of ``quarn study STUDY.toml`` is read by `load`; docs/studies.md describes both.
"""

from ._execute import run
from ._file import load, main
from ._paths import EMBEDDED_LENGTH, Parameter, StudyError
from ._results import StudyResults
from ._sampling import LogNormal, Normal, TruncatedNormal, Uniform
from ._study import Study

__all__ = ["Study", "StudyResults", "StudyError", "Parameter", "run", "load", "main",
           "Normal", "LogNormal", "Uniform", "TruncatedNormal", "EMBEDDED_LENGTH"]
