# terminal tests (to come)
