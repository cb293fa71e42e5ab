# Times R's MASS::sammon for mapping_bench (r_sammon.cpp): reads the
# composition distances and the start layout the bench gives, runs sammon from
# that layout `repetitions` times after one run to warm up, and prints the
# seconds of each run, one a line.
# Usage: Rscript r_sammon.R INPUT REPETITIONS ITERATIONS MAGIC
suppressPackageStartupMessages(library(MASS))
args <- commandArgs(trailingOnly = TRUE)
values <- scan(args[1], quiet = TRUE)
repetitions <- as.integer(args[2])
iterations <- as.integer(args[3])
magic <- as.numeric(args[4])
n <- as.integer(values[1])
d <- matrix(values[2:(1 + n * n)], n, n, byrow = TRUE)
start <- matrix(values[(2 + n * n):(1 + n * n + 2 * n)], n, 2)
run <- function() sammon(d, y = start, niter = iterations, trace = FALSE, magic = magic, tol = 0)
invisible(run())
for (r in seq_len(repetitions)) {
  began <- Sys.time()
  invisible(run())
  cat(format(as.numeric(Sys.time() - began, units = "secs"), digits = 9), "\n")
}
