// A plain user's rights for the time being, for tests of files the player's own account may
// not read or write. Root reads and writes anything, so as root this sets aside, for the
// calling thread and until the object goes, the capabilities that pass over the permission
// bits: root then has just the rights the bits give a file's owner, as a player running the
// game from a folder of their own has. Root stays who it is, so everything the test reads
// besides (the game's pictures, wherever the build tree lies) stays in reach. Any other user
// is a plain user already, and nothing changes.
//
//   {
//     kvtest::TPlainUser user;   // now the folder's and the file's modes hold for us
//     LoadConfig();
//   }                            // root again
#pragma once
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvtest {

class TPlainUser {
 public:
  TPlainUser() {
    if (::geteuid() != 0) return;
    set_ = ::syscall(SYS_capget, &header_, saved_) == 0;
    EXPECT_TRUE(set_) << "capget";
    if (!set_) return;
    __user_cap_data_struct plain[2] = {saved_[0], saved_[1]};
    plain[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    EXPECT_EQ(::syscall(SYS_capset, &header_, plain), 0) << "capset";
  }
  ~TPlainUser() {
    if (set_) {
      EXPECT_EQ(::syscall(SYS_capset, &header_, saved_), 0) << "capset back";
    }
  }
  TPlainUser(const TPlainUser&) = delete;
  TPlainUser& operator=(const TPlainUser&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool set_ = false;
};

}  // namespace kvtest
