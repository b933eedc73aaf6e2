"""Static axial capacity and load-settlement of a single driven pile, from Python.

Load an input, run it, and read the results as pandas DataFrames::

    import quarn
    r = quarn.run(quarn.Input.load("examples/pipe-cpt-si/pipe-cpt-si.toml"))
    r.capacity.head()

The engine runs without the interpreter's lock, so runs in threads proceed side by side.
"""

from ._input import Input, QuarnError
from ._results import Results, run
from . import _quarn

__version__ = _quarn.version()

__all__ = ["Input", "QuarnError", "Results", "run", "__version__"]
