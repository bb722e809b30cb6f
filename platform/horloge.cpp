/*
 * Asks the kernel what the calling process has used so far and adds its user and system times into
 * one number of seconds.
 */
#include "platform/horloge.hpp"

#include <sys/resource.h>

namespace platform {

double temps_processeur() noexcept {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1000000.0 +
         static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1000000.0;
}

}  // namespace platform
