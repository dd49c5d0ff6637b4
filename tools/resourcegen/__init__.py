"""Drawing code of tools/make_resources.py."""
