// A plain user's rights for the time being, for tests of files the player's own account may
// not read or write. Root reads and writes anything, so as root this takes the rights of
// "nobody" (effective ids only) until the object goes; any other user is a plain user
// already, and nothing changes.
//
//   {
//     kvtest::TPlainUser user;   // now the folder's and the file's modes hold for us
//     LoadConfig();
//   }                            // root again
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

namespace kvtest {

class TPlainUser {
 public:
  TPlainUser() : root_(::geteuid() == 0) {
    if (root_) {
      EXPECT_EQ(::setegid(65534), 0);
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~TPlainUser() {
    if (root_) {
      EXPECT_EQ(::seteuid(0), 0);
      EXPECT_EQ(::setegid(0), 0);
    }
  }
  TPlainUser(const TPlainUser&) = delete;
  TPlainUser& operator=(const TPlainUser&) = delete;

 private:
  bool root_;
};

}  // namespace kvtest
