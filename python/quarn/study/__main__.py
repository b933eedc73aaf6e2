"""python3 -m quarn.study STUDY.toml --out DIR [--jobs N]: the study command."""

import sys

from ._file import main

sys.exit(main())
