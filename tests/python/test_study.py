"""Studies (quarn.study): parameter paths, sampling, local and Dask runs, failed runs, the
shortest length for a target, the summaries and the study command. Run by CTest with PYTHONPATH
at the build tree's package, QUARN_EXAMPLES at the examples and QUARN_CLI at the tool."""

import math
import os
import subprocess

import matplotlib

matplotlib.use("Agg")

import numpy as np  # noqa: E402
import pandas as pd  # noqa: E402
import pytest  # noqa: E402

import quarn  # noqa: E402
import quarn.study as qs  # noqa: E402

EXAMPLES = os.environ.get("QUARN_EXAMPLES",
                          os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
SAND_OVER_CLAY = os.path.abspath(
    os.path.join(EXAMPLES, "pipe-sand-over-clay", "pipe-sand-over-clay.toml"))

# The example: 24 in pipe, 85 ft long with 5 ft of stick-up (80 ft embedded), the profile to
# 100 ft in steps of 1 ft; layers 0 and 1 sand, layer 2 clay (undrained strength 1500 to 3000
# psf); methods fhwa, usace, revised_lambda and api.


@pytest.fixture(scope="module")
def base():
    return quarn.Input.load(SAND_OVER_CLAY)


def scatter_study(base, samples=40, seed=7):
    return qs.Study(base, distributions={
        "soil.layers[1].friction_angle": qs.Normal(33.5, 2.0),
        "soil.layers[*].undrained_shear_strength": qs.LogNormal(1.0, 0.25)},
        samples=samples, seed=seed)


# --------------------------------------------------------------------------- parameter paths
@pytest.mark.parametrize("path, words", [
    ("soil.layers[7].friction_angle", "soil.layers has 3 entries (indices 0 to 2)"),
    ("pile.colour", "unknown key"),
    ("soil.layer[0].k", "soil has no 'layer'"),
    ("pile..outside_diameter", "cannot read the path"),
    ("soil.layers[*].nq", "nothing to scale"),
    ("soil.layers[*]", "ends with a field name"),
    ("piles.outside_diameter", "the input has no 'piles'"),
])
def test_a_path_the_input_lacks_is_refused_naming_the_path(base, path, words):
    with pytest.raises(qs.StudyError) as error:
        qs.Study(base, sweep={path: [1.0]})
    assert str(error.value).startswith(path + ":")
    assert words in str(error.value)


def test_a_value_the_engine_refuses_names_the_path(base):
    with pytest.raises(qs.StudyError, match=r"^pile\.type: .*"):
        qs.Study(base, sweep={"pile.type": [42]})


def test_the_embedded_length_keeps_the_stick_up_and_deepens_the_profile_when_needed(base):
    study = qs.Study(base, sweep={qs.EMBEDDED_LENGTH: [50.0, 96.0, 97.3]})
    # 50 ft: total 5 + 50 = 55 ft; the tip plus two diameters, 50 + 2 x 24/12 = 54 ft, is above
    # the profile bottom (100 ft), which stays.
    short = study.input_of(1)
    assert (short.pile.total_length, short.pile.stick_up_length) == (55.0, 5.0)
    assert short.analysis.profile_bottom_depth == 100.0
    # 96 ft: 96 + 4 = 100 ft, just reached: the profile stays at 100 ft.
    assert study.input_of(2).analysis.profile_bottom_depth == 100.0
    # 97.3 ft: 97.3 + 4 = 101.3 ft, raised to the next whole increment of 1 ft, 102 ft.
    deep = study.input_of(3)
    assert deep.pile.total_length == pytest.approx(102.3)
    assert deep.analysis.profile_bottom_depth == 102.0


def test_a_layer_index_sets_one_layer_and_a_star_scales_every_layer(base):
    study = qs.Study(base, sweep={"soil.layers[1].friction_angle": [36.0],
                                  "soil.layers[*].undrained_shear_strength": [2.0],
                                  "analysis.output_interval": [2]})
    data = study.input_of(1).to_dict()
    layers = data["soil"]["layers"]
    # One value for the layer in place of its top 33 and bottom 34; the other layers as given.
    assert layers[1]["friction_angle"] == 36.0
    assert layers[0]["friction_angle"] == 30.0
    # Both ends of the clay's strength doubled: 1500 x 2 and 3000 x 2; the sands have none.
    assert layers[2]["undrained_shear_strength"] == {"top": 3000.0, "bottom": 6000.0}
    assert "undrained_shear_strength" not in layers[0]
    # An integer field stays an integer.
    assert data["analysis"]["output_interval"] == 2
    assert isinstance(data["analysis"]["output_interval"], int)


# --------------------------------------------------------------------------- sampling
def sampled(distribution, count=200_000, seed=11):
    study = qs.Study(quarn.Input.load(SAND_OVER_CLAY),
                     distributions={"soil.layers[0].k": distribution}, samples=count, seed=seed)
    return study.runs["soil.layers[0].k"].to_numpy()


# Moments by hand: uniform(2, 8): mean 5, std 6 / sqrt(12) = 1.7320508; the normal cut to -1..1
# standard deviations: mean 0, variance 1 - 2 phi(1) / (Phi(1) - Phi(-1))
# = 1 - 2 x 0.2419707 / 0.6826895 = 0.2911312, std 0.5395657.
@pytest.mark.parametrize("distribution, mean, std", [
    (qs.Normal(5.0, 2.0), 5.0, 2.0),
    (qs.LogNormal(10.0, 3.0), 10.0, 3.0),
    (qs.Uniform(2.0, 8.0), 5.0, 1.7320508),
    (qs.TruncatedNormal(0.0, 1.0, -1.0, 1.0), 0.0, 0.5395657),
])
def test_samples_reproduce_the_mean_and_standard_deviation(distribution, mean, std):
    x = sampled(distribution)
    n = len(x)
    # Five standard errors. Of the mean: std / sqrt(n) (3 / 447 = 0.0067 for the lognormal).
    # Of the sample standard deviation: std x sqrt((kurtosis - 1) / (4 n)); the largest kurtosis
    # here is the lognormal's with w = 1 + (3/10)^2 = 1.09: 3 + w^4 + 2w^3 + 3w^2 - 6 = 4.566,
    # so 3 x sqrt(3.566 / 800000) = 0.0063.
    kurtosis = 4.6
    assert abs(x.mean() - mean) < 5 * std / math.sqrt(n)
    assert abs(x.std(ddof=1) - std) < 5 * std * math.sqrt((kurtosis - 1) / (4 * n))


def test_a_lognormal_is_given_by_the_variable_not_its_logarithm():
    x = sampled(qs.LogNormal(10.0, 3.0), count=1000)
    assert (x > 0).all()
    # The logarithm's standard deviation is sqrt(ln(1 + 0.3^2)) = 0.29356, not 3.
    assert np.log(x).std() == pytest.approx(0.29356, abs=0.03)


def test_correlated_parameters_of_one_layer_keep_their_correlation(base):
    a, b = "soil.layers[1].friction_angle", "soil.layers[1].effective_unit_weight"
    study = qs.Study(base, distributions={a: qs.Normal(33.0, 2.0), b: qs.Normal(62.0, 3.0)},
                     correlations={(a, b): 0.6}, samples=100_000, seed=5)
    r = np.corrcoef(study.runs[a], study.runs[b])[0, 1]
    # The standard error of a sample correlation is about (1 - rho^2) / sqrt(n) = 0.002.
    assert r == pytest.approx(0.6, abs=5 * 0.64 / math.sqrt(100_000))


@pytest.mark.parametrize("correlations, words", [
    ({("soil.layers[0].friction_angle", "soil.layers[1].friction_angle"): 0.5},
     "two parameters of one soil layer"),
    ({("soil.layers[0].friction_angle", "soil.layers[0].k"): 0.5}, "not a sampled parameter"),
    ({("soil.layers[0].friction_angle", "soil.layers[0].nq"): 1.5}, "between -1 and 1"),
])
def test_a_correlation_outside_one_layer_or_range_is_refused(base, correlations, words):
    with pytest.raises(qs.StudyError, match=words):
        qs.Study(base, distributions={"soil.layers[0].friction_angle": qs.Normal(30, 2),
                                      "soil.layers[0].nq": qs.Normal(20, 2),
                                      "soil.layers[1].friction_angle": qs.Normal(33, 2)},
                 correlations=correlations, samples=10, seed=1)


def test_the_same_seed_gives_the_same_samples_and_results_on_any_number_of_threads(base):
    one = qs.run(scatter_study(base, seed=3), jobs=1, progress=False)
    three = qs.run(scatter_study(base, seed=3), jobs=3, chunk_size=7, progress=False)
    pd.testing.assert_frame_equal(one.runs, three.runs)
    other = scatter_study(base, seed=4).runs
    assert not np.array_equal(other["soil.layers[1].friction_angle"],
                              one.runs["soil.layers[1].friction_angle"])


# --------------------------------------------------------------------------- execution
def test_local_threads_and_a_two_worker_dask_cluster_give_the_same_results(base):
    distributed = pytest.importorskip("distributed")
    study = scatter_study(base, samples=40)
    local = qs.run(study, progress=False)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        remote = qs.run(study, client=client, chunk_size=10, progress=False)
    pd.testing.assert_frame_equal(local.runs, remote.runs)
    assert (local.runs["status"] == 0).all()


def test_each_run_equals_the_same_input_run_alone(base):
    study = scatter_study(base, samples=5)
    results = qs.run(study, progress=False)
    for run in (1, 5):
        alone = quarn.run(study.input_of(run)).capacity
        final = alone.groupby("method").tail(1).set_index("method")
        row = results.runs.iloc[run - 1]
        for method in results.methods:
            assert row[f"{method}_ultimate_capacity"] == final.loc[method, "ultimate_capacity"]
            assert row[f"{method}_skin_friction"] == final.loc[method, "skin_friction"]
            assert row[f"{method}_end_bearing"] == final.loc[method, "end_bearing"]


def test_whole_tables_are_kept_when_asked(base):
    study = qs.Study(base, sweep={qs.EMBEDDED_LENGTH: [40.0, 60.0]}, methods=["api"], tables=True)
    tables = qs.run(study, progress=False).tables
    # One row per 1 ft step from the surface: 41 and 61 steps.
    assert tables.groupby("run").size().tolist() == [41, 61]
    assert set(tables["method"]) == {"api"}


# --------------------------------------------------------------------------- failed runs
def test_failed_samples_are_counted_and_listed_by_number_and_reason(base):
    # A length increment below 0.2 ft gives more than 100 / 0.2 = 500 segments: the run stops.
    # (Below 80 / 500 = 0.16 ft the 80 ft pile needs more than 501 steps: refused earlier.)
    study = qs.Study(base, distributions={"analysis.length_increment": qs.Uniform(0.16, 0.5)},
                     samples=30, seed=2)
    results = qs.run(study, progress=False)
    too_fine = results.runs.loc[results.runs["analysis.length_increment"] < 0.2, "run"].tolist()
    assert too_fine and len(too_fine) < 30
    failures = results.failures
    assert failures["run"].tolist() == too_fine
    assert (failures["status"] == 1).all()
    assert failures["message"].str.contains("at most 500 are allowed").all()
    assert results.runs.loc[results.runs["status"] != 0, "api_ultimate_capacity"].isna().all()
    summary = results.summary()
    assert (summary["failed"] == len(too_fine)).all() and (summary["runs"] == 30).all()
    text = results.summary_text()
    assert f"{len(too_fine)} failed" in text
    assert f"  {too_fine[0]}: status 1, run stopped: the profile bottom depth" in text


# --------------------------------------------------------------------------- summaries
def test_summary_statistics_by_hand():
    # Capacities 100, 200, ..., 1000 for one method, as the summary sees them.
    study = qs.Study(quarn.Input.load(SAND_OVER_CLAY), sweep={"soil.layers[0].k": [0.8]})
    outcomes = [(0, "", [], [(4, 80.0, 0.0, 0.0, 100.0 * k)], None) for k in range(1, 11)]
    study.runs = pd.DataFrame({"run": range(1, 11), "point": [1] * 10,
                               "soil.layers[0].k": [0.8] * 10})
    results = qs.StudyResults(study, outcomes)
    row = results.summary(load=350.0).iloc[0]
    # mean 550; sample variance sum((100k - 550)^2) / 9 = 825000 / 9, std 302.765.
    assert row["mean"] == pytest.approx(550.0)
    assert row["std"] == pytest.approx(302.7650, abs=1e-4)
    # Linear percentiles over positions 0..9: 5 % at 0.45 -> 100 + 0.45 x 100 = 145;
    # 95 % at 8.55 -> 955; the median 550.
    assert (row["p5"], row["p50"], row["p95"]) == pytest.approx((145.0, 550.0, 955.0))
    assert row["characteristic"] == pytest.approx(145.0)
    # 550 - 1.645 x 302.765 = 550 - 498.048 = 51.952.
    assert row["characteristic_normal"] == pytest.approx(51.952, abs=1e-3)
    # 100, 200, 300 below 350: 3 of 10.
    assert row["probability_below"] == pytest.approx(0.3)


# --------------------------------------------------------------------------- shortest length
def test_the_shortest_length_equals_the_one_found_from_runs_made_one_by_one(base):
    lengths = [50.0, 60.0, 70.0, 80.0, 90.0]
    study = qs.Study(base, sweep={qs.EMBEDDED_LENGTH: lengths}, methods=["fhwa", "api"])
    results = qs.run(study, progress=False)
    answer = results.shortest_length(200.0, factor=2.5).set_index("method")
    for method in ("fhwa", "api"):
        capacities = []
        for length in lengths:
            # The run made alone: 5 ft of stick-up kept; the profile (100 ft) deep enough.
            one = quarn.run(base.copy(pile__total_length=5.0 + length)).capacity
            capacities.append(one[one["method"] == method]["ultimate_capacity"].iloc[-1])
        k = next(i for i, c in enumerate(capacities) if c >= 500.0)
        expected = lengths[k - 1] + (500.0 - capacities[k - 1]) * 10.0 / (
            capacities[k] - capacities[k - 1])
        assert answer.loc[method, "required_capacity"] == 500.0
        assert answer.loc[method, "shortest_length"] == pytest.approx(expected, rel=1e-12)
        assert answer.loc[method, "note"] == ""


@pytest.mark.parametrize("capacities, required, length, note", [
    # Rising: 300 at 10 and 500 at 20 -> 400 at 10 + 100 x 10 / 200 = 15.
    ([300.0, 500.0, 700.0], 400.0, 15.0, ""),
    # Reached at the first length already.
    ([450.0, 500.0, 700.0], 400.0, 10.0, "reached at the shortest swept length"),
    # Never reached.
    ([100.0, 200.0, 300.0], 400.0, math.nan, "not reached within the swept lengths"),
    # Falling after the first crossing: 300 -> 500 crosses 400 at 15; 350 at 30 is noted.
    ([300.0, 500.0, 350.0], 400.0, 15.0,
     "the capacity does not rise steadily with length: first crossing taken"),
])
def test_the_first_crossing_is_interpolated_between_the_lengths_around_it(capacities, required,
                                                                          length, note):
    from quarn.study._results import _first_crossing

    answer, said = _first_crossing([10.0, 20.0, 30.0], capacities, required)
    assert (math.isnan(answer) and math.isnan(length)) or answer == pytest.approx(length)
    assert note in said


def test_a_shortest_length_needs_a_length_sweep(base):
    results = qs.run(qs.Study(base, sweep={"soil.layers[0].k": [0.8, 1.0]}), progress=False)
    with pytest.raises(qs.StudyError, match="sweeps no pile length"):
        results.shortest_length(100.0)


def test_one_at_a_time_sweeps_vary_one_parameter_and_keep_the_others_at_base(base):
    study = qs.Study(base, sweep={qs.EMBEDDED_LENGTH: [60.0, 70.0],
                                  "soil.layers[1].friction_angle": [31.0, 35.0]},
                     sweep_mode="one_at_a_time")
    runs = study.runs
    assert runs["varied"].tolist() == [qs.EMBEDDED_LENGTH] * 2 + [
        "soil.layers[1].friction_angle"] * 2
    # The friction angle varied: the length at its base, 85 - 5 = 80 ft.
    assert runs.loc[2, qs.EMBEDDED_LENGTH] == 80.0
    # The length varied: the layer's own top-and-bottom friction angle is left as given.
    assert study.input_of(1).to_dict()["soil"]["layers"][1]["friction_angle"] == {
        "top": 33.0, "bottom": 34.0}


# --------------------------------------------------------------------------- charts and files
def test_charts_and_files(base, tmp_path):
    study = qs.Study(base, sweep={qs.EMBEDDED_LENGTH: [60.0, 80.0]},
                     distributions={"soil.layers[*].undrained_shear_strength":
                                    qs.LogNormal(1.0, 0.2)}, samples=8, seed=1, methods=["api"])
    results = qs.run(study, progress=False)
    for fig in (results.plot_sweep(), results.plot_histogram(load=300.0),
                results.plot_cdf(point=2)):
        assert fig.axes and fig.axes[0].has_data()
    # Swept and sampled: one distribution per swept length, or all runs together.
    assert len(results.plot_cdf().axes[0].get_lines()) == 2
    assert len(results.plot_cdf(point="all").axes[0].get_lines()) == 1
    written = results.write(tmp_path, load=300.0, target=200.0, factor=2.0)
    names = {os.path.basename(p) for p in written}
    assert {"runs.csv", "summary.csv", "failures.csv", "shortest-length.csv", "summary.txt",
            "sweep-pile-embedded_length.png", "histogram-api.png", "cdf-api.png"} <= names
    assert len(pd.read_csv(tmp_path / "runs.csv")) == 16


def write_study(folder, text):
    path = folder / "study.toml"
    path.write_text(f'input = "{SAND_OVER_CLAY}"\n' + text)
    return path


def test_the_study_command_writes_the_results(tmp_path):
    cli = os.environ.get("QUARN_CLI")
    if not cli:
        pytest.skip("QUARN_CLI names no command-line tool")
    study = write_study(tmp_path, 'methods = ["api"]\nsamples = 12\nseed = 1\n'
                        '[sweep]\n"pile.embedded_length" = [60.0, 70.0]\n'
                        '[distributions]\n"soil.layers[1].friction_angle" = '
                        '{ type = "normal", mean = 33.0, std = 2.0 }\n'
                        '[output]\nload = 300.0\ntarget = 250.0\nfactor = 2.0\n')
    done = subprocess.run([cli, "study", str(study), "--out", str(tmp_path / "out"),
                           "--jobs", "2"], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    assert "24 runs, 0 failed" in done.stdout
    runs = pd.read_csv(tmp_path / "out" / "runs.csv")
    assert len(runs) == 24 and "api_ultimate_capacity" in runs
    assert (tmp_path / "out" / "shortest-length.csv").exists()


@pytest.mark.parametrize("text, words", [
    ('samples = 3\n', "samples: a sample count needs distributions"),
    ('colour = 1\n[sweep]\n"soil.layers[0].k" = [1.0]\n', "colour: unknown key"),
    ('[sweep]\n"soil.layers[5].k" = [1.0]\n', "soil.layers[5].k: soil.layers has 3 entries"),
    ('[distributions]\n"soil.layers[0].k" = { type = "gamma", mean = 1 }\nsamples = 2\n',
     "unknown distribution type 'gamma'"),
    ('[sweep]\n"soil.layers[0].k" = { start = 1.0, stop = 2.0 }\n',
     "a range is {start, stop, step} or {start, stop, count}"),
])
def test_a_bad_study_file_is_refused_naming_the_file_and_key(tmp_path, text, words):
    path = write_study(tmp_path, text)
    with pytest.raises(qs.StudyError) as error:
        qs.load(path)
    assert str(error.value).startswith(str(path) + ": ")
    assert words in str(error.value)
    assert qs.main([str(path), "--out", str(tmp_path / "out")]) == 3


def test_the_example_study_reads():
    study, output = qs.load(os.path.join(EXAMPLES, "pipe-sand-over-clay", "length-study.toml"))
    assert len(study) == 10 * 200 and output["factor"] == 2.5


def test_a_study_whose_runs_all_fail_still_counts_them(base):
    # 80 ft of pile in steps of 0.1 or 0.12 ft: 800 or 667 steps, over the 501 allowed.
    study = qs.Study(base, sweep={"analysis.length_increment": [0.1, 0.12]})
    results = qs.run(study, progress=False)
    assert results.methods == [] and results.failures["run"].tolist() == [1, 2]
    assert results.summary()[["runs", "failed"]].values.tolist() == [[1, 1], [1, 1]]
